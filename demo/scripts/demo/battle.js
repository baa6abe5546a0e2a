// A short battle on a small hex map: six cells in a row, two towers on cells 0 and 1 aiming
// at a wave of three monsters and firing on the attack event of their skill timeline; each
// monster hit plays its death, leaves a corpse that bleeds and goes back to the pool. Meanwhile
// a scripted drag (the map's own touch playback) moves the tower on cell 1 to cell 4. It runs
// on the second boot, whose first second has no other touches.
const Vector3 = host.Engine.Vector3;
const LoadMgr = host.LoadMgr;

const DIE = 1;

exports.run = function (GameManager) {
  const cells = [];
  for (let i = 0; i < 6; i++) {
    const go = LoadMgr.Ins.Get('DemoHexCell');
    go.transform.position = new Vector3(100, 0, -5 + 2 * i);
    const cell = go.GetComponent('MapHexColorChang');
    cell.Index = i;
    cells.push(cell);
  }
  // Pooled objects come out at the pose they are given: the camera looks straight down on the
  // map, so a cell's height on the screen is the same on every screen shape.
  const eye = LoadMgr.Ins.Get('DemoBattleCamera');
  eye.transform.position = new Vector3(100, 20, 0);
  eye.transform.eulerAngles = new Vector3(90, 0, 0);
  const camera = eye.GetComponent('Engine.Camera');
  LoadMgr.Ins.Get('DemoMapGround');

  const towerOn = {};
  const names = new Map();
  const place = function (tower, index) {
    tower.transform.SetParent(cells[index].TowerNode);
    tower.transform.localPosition = new Vector3(0, 0, 0);
    towerOn[index] = tower;
  };
  const towers = [0, 1].map(function (index) {
    const go = LoadMgr.Ins.Get('DemoTower');
    go.name = 'DemoTower';  // the drag's ghost is taken from the pool by this name
    const tower = go.GetComponent('TowerProxy');
    place(tower, index);
    names.set(tower, 'tower ' + index);
    return tower;
  });
  console.log('demo: battle map of ' + cells.length + ' cells, towers on cells 0 and 1');

  const monsters = [-4, 0, 4].map(function (z, k) {
    const go = LoadMgr.Ins.Get('DemoMonster');
    go.transform.position = new Vector3(106, 0, z);
    return go.GetComponent('MonsterProxy');
  });

  let fallen = 0;
  const corpses = [];
  const kill = function (k) {
    const monster = monsters[k];
    monster.onFinish = function () {
      const corpse = LoadMgr.Ins.Get('DemoCorpse').GetComponent('MonsterDie');
      corpse.Play(monster.transform, new Vector3(0, 0, 1), 1);
      corpses.push({ k: k, corpse: corpse });
      console.log('demo: monster ' + k + ' died and lies on the map');
      monster.Remove();
      LoadMgr.Ins.Release(monster.gameObject);
      fallen += 1;
      if (fallen === monsters.length) console.log('demo: the wave is over');
    };
    monster.Play(DIE);
  };
  const attack = function (tower, k) {
    tower.Target = monsters[k].transform;
    tower.autoRotate = true;
    console.log('demo: ' + names.get(tower) + ' aims at monster ' + k);
    tower.DoAttack('DemoAttack', 0, 0.3, monsters[k].transform, 'fire', k + 1);
  };
  const queue = { 0: [0, 2], 1: [1] };
  towers.forEach(function (tower, t) {
    // The attack id rides on the shared timeline's clip, which every unit's attack stamps:
    // the tower's own queue says whom it hit.
    tower.add_ScriptEvent(function () {
      const k = queue[t][0];
      console.log('demo: ' + names.get(tower) + ' fires at monster ' + k);
      kill(k);
      queue[t].shift();
      if (queue[t].length > 0) attack(tower, queue[t][0]);
    });
    attack(tower, queue[t][0]);
  });

  const drag = LoadMgr.Ins.Get('DemoDrag').GetComponent('DragMgr');
  drag.Init(camera, cells);
  let picked = -1;
  drag.onDragStart = function (index) {
    picked = index;
    console.log('demo: the drag picks the tower on cell ' + index);
    return true;
  };
  drag.getTowerByIndex = function (index) {
    return towerOn[index] || null;
  };
  drag.onDragEnd = function (index) {
    if (index < 0) {
      console.log('demo: the drag was cancelled');
      return;
    }
    const tower = towerOn[picked];
    delete towerOn[picked];
    place(tower, index);
    console.log('demo: the drag moved ' + names.get(tower) + ' from cell ' + picked + ' to cell ' + index);
  };
  drag.onCheckMonster = function () {
    console.log('demo: the drag touched no cell');
  };
  // The touches play once, from a tenth of a second on: a plain copy (the spares that loading
  // the template makes for its pool live one frame each, too short to play any).
  host.Engine.Object.Instantiate(LoadMgr.Ins.LoadGameObject('DemoDragTouches'));

  const watch = function () {
    for (let i = corpses.length - 1; i >= 0; i--) {
      if (corpses[i].corpse.gameObject.activeInHierarchy) continue;
      console.log('demo: the corpse of monster ' + corpses[i].k + ' went back to its pool');
      corpses.splice(i, 1);
    }
  };
  GameManager.Ins.AddUpdate(watch);
};
