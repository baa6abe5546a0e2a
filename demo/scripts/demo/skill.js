// A unit's attack on a skill timeline: the unit comes from the pool, the attack event reaches it
// (its animator parameter is set by the timeline's event clip), it fires its skill asset at the
// target, and the hit effect played there ends by itself. The shot flies to the target and
// hits it; the unit beams at the target, beams again once the shot has hit (the same line,
// refreshed and wider) and the beam expires two seconds later.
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
  // Loading a skill asset starts loading its templates: the beam's line is ready when it fires.
  LoadMgr.Ins.GetBullet('DemoShot');
  LoadMgr.Ins.GetBullet('DemoBeam');
  const length = unit.DoAttack('DemoAttack', 0, 0.6, target, 'fire', 7);
  console.log('demo: DemoUnit attacks with DemoAttack for ' + length.toFixed(2) + ' s');

  let hit = null;
  let hitEnded = false;
  let shot = null;
  let beam = null;
  const watch = function () {
    if (hit === null) {
      if (!unit.animator.GetBool('fired')) return;
      console.log('demo: the attack event reached DemoUnit');
      shot = unit.AddBulletByName('DemoShot', target, 0);
      hit = EffectMgr.Ins.Play('DemoBurst', target.position, Quaternion.identity, EFFECT_END);
      console.log('demo: DemoUnit fired DemoShot at DemoTarget, hit effect ' + (hit !== null ? 'shown' : 'missing'));
      // A beam from the unit's muzzle (entry 0) to the target (entry 1).
      unit.ClearTargets();
      unit.AddTarget(1, unit.GetMuzzle().get_Item(0));
      unit.AddTarget(2, target);
      beam = unit.AddBulletByName('DemoBeam', target, 0);
      console.log('demo: DemoUnit beams DemoBeam at DemoTarget, line ' + (beam !== null ? 'drawn' : 'missing'));
      return;
    }
    if (!hitEnded && !hit.activeInHierarchy) {
      hitEnded = true;
      console.log('demo: the hit effect on DemoTarget ended');
    }
    if (shot !== null && !shot.activeInHierarchy) {
      shot = null;
      console.log('demo: DemoShot hit DemoTarget');
      const again = unit.AddBulletByName('DemoBeam', target, 0);
      console.log('demo: DemoBeam refreshed, same line ' + (again !== null && again === beam));
    }
    if (beam !== null && shot === null && !beam.activeInHierarchy) {
      beam = null;
      console.log('demo: DemoBeam expired');
    }
    if (hitEnded && shot === null && beam === null) GameManager.Ins.RemoveUpdate(watch);
  };
  GameManager.Ins.AddUpdate(watch);
};
