// Counts the frames a per-frame handler sees. This is the copy that the demo's published
// update 1.0.1 carries: it says so when it is loaded, which shows the update in use.
console.log('demo: clock module of update 1.0.1 loaded from the update folder');

exports.create = function () {
  let frames = 0;
  return {
    onUpdate: function (dt) { frames += 1; },
    count: function () { return frames; },
  };
};
