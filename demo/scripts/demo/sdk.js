// Signs the player in through the SDK, then loads and shows one rewarded advertisement.
// Headless, the SDK's answers come from the scripted SDK (vorn-host --sdk-script FILE).
const SdkMgr = host.SdkMgr;

const LOGIN = 1;
const SHOW_AD = 5;
const LOAD_AD = 8;

function showAd() {
  SdkMgr.ChannelSdk(SHOW_AD, function (type, text) {
    if (text === 'ok') console.log('demo: rewarded advertisement watched, reward granted');
    else console.log('demo: rewarded advertisement closed');
  });
}

function loadAd() {
  SdkMgr.ChannelSdk(LOAD_AD, function (type, text) {
    if (text === 'ok') {
      console.log('demo: rewarded advertisement loaded');
      showAd();
    } else {
      console.log('demo: no rewarded advertisement to show');
    }
  });
}

exports.run = function () {
  let signedIn = false;
  SdkMgr.ChannelSdk(LOGIN, function (type, text) {
    console.log('demo: SDK login answer ' + text);
    if (signedIn) return;
    signedIn = true;
    loadAd();
  });
};
