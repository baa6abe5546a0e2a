// The beacon of the boot scene: its authored tween pulses it while its animator plays the
// wave, and the wave's end tells whether the pulse finished first.
const Tools = host.Tools;
const GameObject = host.Engine.GameObject;

exports.run = function () {
  const beacon = GameObject.Find('Beacon');
  let pulsed = false;
  Tools.PlayTween(beacon, 'pulse', function () { pulsed = true; });
  Tools.PlayAnimatorWithCallBack(beacon, 'Wave', function () {
    console.log('demo: beacon pulse ' + (pulsed ? 'done' : 'pending') + ', wave done');
  });
};
