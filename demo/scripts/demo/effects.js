// The presentation of a reward, on the first boot: a light streak over a badge, three coins
// flying to the purse and a single card draw of three cards, each told in the log.
const GameObject = host.Engine.GameObject;
const UIPackage = host.Engine.UI.UIPackage;
const Vector3 = host.Engine.Vector3;

function streak(root) {
  const badge = UIPackage.CreateObject('Effects', 'Badge');
  root.AddChild(badge);
  const flash = new host.FlashImage(badge.image);
  flash.SetFlashArg(30, 0.2, 2, 0.5, '#80FFD700');
  flash.Run();
  const on = badge.image.shader;
  flash.Stop();
  console.log('demo: badge streak drawn with ' + on + ', then back to ' + badge.image.shader);
}

function coins(root) {
  const panel = UIPackage.CreateObject('Effects', 'Panel');
  root.AddChild(panel);
  const started = [];
  const arrived = [];
  const coins = host.CoinAnimation.Ins;
  if (coins === null) return;  // a boot scene without the reward presentation
  coins.Play(function (i) { arrived.push(i); },
             function () { console.log('demo: coins ' + started.join(', ') + ' burst and ' + arrived.join(', ') + ' reached the purse'); },
             new Vector3(4, 6, 0), 'Effects', 'Coin', panel, 1, function (i) { started.push(i); }, 0.5);
  // The flights wait, prepared, until the reward is confirmed.
  host.GameManager.Ins.Wait(0.5, function () { coins.Notice(); });
}

function cardDraw() {
  const find = function (path) { return GameObject.Find('CardDraw/' + path); };
  if (GameObject.Find('CardDraw') === null) return;
  const slots = [0, 1, 2];
  const draw = new host.DrawCard();
  draw.FxNodes = slots.map(function (i) { return find('Slot' + i + '/Holder/Fx').transform; });
  draw.FxEndNodes = slots.map(function (i) { return find('End' + i + '/Fx').transform; });
  draw.menu = slots.map(function (i) { return find('Menu' + i); });
  draw.menuEffect = slots.map(function (i) { return find('MenuFx' + i); });
  draw.colors = ['Red', 'Green', 'Blue'].map(function (c) { return find('Effects/' + c); });
  draw.endColors = ['EndRed', 'EndGreen', 'EndBlue'].map(function (c) { return find('Effects/' + c); });
  const shown = [];
  draw.onShowCard = function (n) { shown.push(n); };
  draw.onStop = function () {
    // A list field reads as a host list: Count and get_Item.
    const nodes = draw.FxNodes, cards = [];
    for (let i = 0; i < nodes.Count; i++) {
      const t = nodes.get_Item(i);
      cards.push(t.GetChild(t.childCount - 1).gameObject.name);
    }
    console.log('demo: card draw showed ' + shown.length + ' of ' + cards.join(', ') +
                (find('Menu2') === null ? ', the third slot hidden' : '') + ', ended');
  };
  draw.DrawWithColor([2, 0, 1], 1, 2);
  // The content's timeline reports each card and the end; the demo has no timeline.
  draw.ShowCard(0);
  draw.ShowCard(1);
  draw.DrawEnd();
}

exports.run = function (boot) {
  if (boot !== 1) return;
  if (host.Tools.AddPackage('Effects') === null) {
    console.log('demo: no interface package Effects');
    return;
  }
  const root = host.Engine.UI.UIRoot.inst;
  streak(root);
  coins(root);
  cardDraw();
};
