// The space station: loads its scene beside the boot scene, shows it as of task 1, and when
// the player's tap (played by the scene's touch source) selects a task, plays the docking of
// task 2 and tells how far the turntable has turned.
const Tools = host.Tools;
const GameObject = host.Engine.GameObject;

function yaw(station) {
  return station.transform.eulerAngles.y;
}

exports.run = async function () {
  await new host.SceneHelper('SpaceStation').Load(1, true);
  const station = GameObject.Find('Station');
  const manager = station.GetComponent('SpaceStationManager');
  await Tools.WaitUntil(() => manager.GetStationSelector() !== null);
  manager.Init(1);
  console.log('demo: station shows task 1, ' + manager.GetStationTasks().Count + ' task markers');

  let docking = false;
  manager.GetStationSelector().AddSelectTaskEvent(function (task) {
    console.log('demo: station task ' + task.taskId + ' selected, colour ' + task.GetColor());
    if (!docking) {
      docking = true;
      // After this frame: the selection stops the turntable, the docking starts it again.
      Tools.Wait(50).then(dock);
    }
    return true;
  });

  async function dock() {
    console.log('demo: station docking task 2');
    await manager.PlayAnimation(2);
    const before = yaw(station);
    await Tools.Wait(200);
    const turned = (yaw(station) - before + 360) % 360;
    console.log('demo: station task 2 docked, turntable turning (' + (turned > 1 ? 'yes' : 'no') + ')');
  }
};
