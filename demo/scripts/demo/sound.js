// Background music and a sound effect through the audio manager. Nothing is heard: the
// headless middleware only advances the instances, so the demo logs their playback states.
const SoundMgr = host.SoundMgr;

const PLAYBACK = ['playing', 'sustaining', 'stopped', 'starting', 'stopping'];

function state(instance) {
  return PLAYBACK[instance.getPlaybackState()] || 'unknown';
}

exports.run = function (GameManager) {
  const music = SoundMgr.Ins.PlayMusic('event:/Music/Demo');
  const coin = SoundMgr.Ins.PlaySound('event:/Sound/Coin', 1);
  console.log('demo: music ' + state(music) + ', coin sound ' + state(coin));
  GameManager.Ins.Wait(0.5, function () {
    console.log('demo: after half a second the music is ' + state(music) + ', the coin sound ' + state(coin));
  });
};
