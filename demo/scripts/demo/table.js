// A CSV table read through the host: the first column is the key, one chosen column the value.
// Records end with CRLF, as the spreadsheet tools that write these tables save them.
const ReadCsv = host.ReadCsv;
const FileUtils = host.FileUtils;

exports.run = function () {
  const path = FileUtils.Ins.getFullPath('tables/towers.csv');
  ReadCsv.ReadCsvFromFile(path, 1);
  console.log('demo: csv cannon is ' + ReadCsv.GetValue('cannon') + ', frost is ' + ReadCsv.GetValue('frost'));
};
