// Unit tests as wasm under node: the test sees the environment node was
// started with (VELMORA_SOURCE_DIR and the rest), as a native test does.
var Module = typeof Module !== "undefined" ? Module : {};
Module.preRun = [].concat(Module.preRun || [], [function() {
  for (var k in process.env) ENV[k] = process.env[k];
}]);
