// Counts the frames a per-frame handler sees.
exports.create = function () {
  let frames = 0;
  return {
    onUpdate: function (dt) { frames += 1; },
    count: function () { return frames; },
  };
};
