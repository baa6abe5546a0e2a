// Tells the first boot from the one after the reload. A reload disposes the script
// environment but keeps the engine's clock running, and the demo asks for its reload only
// after two seconds of game time.
exports.number = function () {
  return host.Engine.Time.time < 1.5 ? 1 : 2;
};
