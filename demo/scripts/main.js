// The demo's root module: shows the boot road working. It logs, subscribes a per-frame
// handler, arms timers, awaits a host task, asks for one reload a few seconds in and quits
// after the second boot.
const clock = require('./demo/clock');
const boots = require('./demo/boots');
const sdk = require('./demo/sdk');
const sound = require('./demo/sound');
const table = require('./demo/table');
const motion = require('./demo/motion');
const pool = require('./demo/pool');

const GameManager = host.GameManager;
const TimerManager = host.TimerManager;

exports.init = function (behaviour, isVerify) {
  const boot = boots.number();
  console.log('demo: init, boot ' + boot + ', verify ' + isVerify + ', version ' + GameManager.Ins.Version());
  if (boot === 1) sdk.run();
  sound.run(GameManager);
  table.run();
  motion.run();
  pool.run();
  if (boot === 1) require('./demo/station').run();
  if (boot === 1) require('./demo/skill').run(GameManager);
  if (boot === 2) require('./demo/battle').run(GameManager);
  require('./demo/effects').run(boot);

  const frames = clock.create();
  GameManager.Ins.AddUpdate(frames.onUpdate);

  TimerManager.Add(500, function (serial) {
    console.log('demo: one-shot timer ' + serial + ' fired');
  });
  let rounds = 0;
  TimerManager.Add(250, 250, function () {
    rounds += 1;
    console.log('demo: cyclic timer round ' + rounds);
    return rounds < 3;
  });

  behaviour.JsStart = function () {
    console.log('demo: start callback');
  };

  (async function () {
    // A host task: the wait runs on the host's game time and resumes the script there.
    await host.Tools.Wait(1000);
    console.log('demo: waited one second, ' + frames.count() + ' frames seen');
    if (boot === 1) {
      // Late enough for the demo unit's beam to have expired (two seconds after its refresh).
      GameManager.Ins.Wait(2.5, function () {
        console.log('demo: asking for a reload');
        GameManager.Ins.RemoveUpdate(frames.onUpdate);
        GameManager.Ins.Reload = true;
      });
    } else {
      console.log('demo: second boot done, quitting');
      host.Engine.Application.Quit();
    }
  })();
};
