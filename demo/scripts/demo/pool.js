// Pooled props: each one is handed out by the asset loader's pool and given back, and the
// next request for the same template reuses the instance that came back.
const LoadMgr = host.LoadMgr;
const Vector3 = host.Engine.Vector3;
const Quaternion = host.Engine.Quaternion;

exports.run = function () {
  const loader = LoadMgr.Ins;
  loader.LoadContentCatalogAsync();
  const out = ['Crate', 'Barrel', 'Lamp'].map((name, i) => loader.Get(name, new Vector3(i * 2, 0, 0), Quaternion.identity));
  const names = out.filter((go) => go !== null).map((go) => go.name);
  out.forEach((go) => loader.Release(go));
  const again = loader.Get('Crate');
  const reused = again !== null && again === out[0];
  loader.Release(again);
  console.log('demo: pooled ' + names.join(', ') + ' and gave them back, crate reused ' + reused);
};
