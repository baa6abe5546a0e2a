// Tells the first boot from the one after the reload. A reload disposes the script
// environment, but the settings record lives for the whole process, and its `pkg` text is
// the scripts' own, so the demo leaves a mark there.
const settings = host.VornSettings.Ins;
const mark = ' (rebooted)';

exports.number = function () {
  if (settings.pkg.endsWith(mark)) return 2;
  settings.pkg = settings.pkg + mark;
  return 1;
};
