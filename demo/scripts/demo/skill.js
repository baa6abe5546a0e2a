// A unit's attack on a skill timeline: the unit comes from the pool, the attack event reaches it
// (its animator parameter is set by the timeline's event clip), it fires its skill asset at the
// target, and the hit effect played there ends by itself.
const GameObject = host.Engine.GameObject;
const Quaternion = host.Engine.Quaternion;
const Vector3 = host.Engine.Vector3;
const EffectMgr = host.EffectMgr;
const LoadMgr = host.LoadMgr;

const EFFECT_END = 2;

exports.run = function (GameManager) {
  const unitObject = LoadMgr.Ins.Get('DemoUnit');
  unitObject.transform.position = new Vector3(0, 0, -3);
  const unit = unitObject.GetComponent('Attachable');
  const target = new GameObject('DemoTarget').transform;
  target.position = new Vector3(0, 0, 6);
  unit.CanPlaySound = true;
  const length = unit.DoAttack('DemoAttack', 0, 0.6, target, 'fire', 7);
  console.log('demo: DemoUnit attacks with DemoAttack for ' + length.toFixed(2) + ' s');

  let hit = null;
  const watch = function () {
    if (hit === null) {
      if (!unit.animator.GetBool('fired')) return;
      console.log('demo: the attack event reached DemoUnit');
      unit.AddBulletByName('DemoShot', target, 0);
      hit = EffectMgr.Ins.Play('DemoBurst', target.position, Quaternion.identity, EFFECT_END);
      console.log('demo: DemoUnit fired DemoShot at DemoTarget, hit effect ' + (hit !== null ? 'shown' : 'missing'));
      return;
    }
    if (hit.activeInHierarchy) return;
    console.log('demo: the hit effect on DemoTarget ended');
    GameManager.Ins.RemoveUpdate(watch);
  };
  GameManager.Ins.AddUpdate(watch);
};
