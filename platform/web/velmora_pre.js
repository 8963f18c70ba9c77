// The page's side of the web build, run before the game's module starts:
// the options the address gives, the sound, the input and the test hooks.
//
// Address options: "?step" step mode for tests (frames advance only when a
// test asks, see WebMain.cpp); "seed=N" the random seed; "lang=xx" the
// device language (else the browser's); "verbose" every log line in the console.
var Module = typeof Module !== "undefined" ? Module : {};
(function() {
  var params = new URLSearchParams(typeof location !== "undefined" ? location.search : "");
  var v = Module.velmora = Module.velmora || {};
  v.stepMode = params.has("step");
  v.verbose = params.has("verbose");
  v.language = function() {
    var l = params.get("lang") || (navigator.language || "en");
    return l.slice(0, 2).toLowerCase();
  };
  v.seed = function() {
    var s = params.get("seed");
    return s !== null && /^\d+$/.test(s) ? Number(s) : Math.floor(Math.random() * 4294967296);
  };
  v.firstFrameMs = null;
  v.firstFrame = function() {
    v.firstFrameMs = performance.now();
    console.info("velmora: first frame after " + Math.round(v.firstFrameMs) + " ms");
    if (Module.onFirstFrame) Module.onFirstFrame(v.firstFrameMs);
  };

  // ------------------------------------------------------------ asset packs
  // A pack is one download holding many asset files (the page fetches them,
  // see index.html): its files go into the resources folder, and once the
  // game runs it is told, so that an image it could not find before is
  // looked for again.
  v.mount = function(pack, bytes) {
    var data = new Uint8Array(bytes);
    pack.files.forEach(function(f) {
      var path = "/resources/" + f[0];
      var dir = path.slice(0, path.lastIndexOf("/"));
      FS.mkdirTree(dir);
      FS.writeFile(path, data.subarray(f[1], f[1] + f[2]), { canOwn: false });
    });
    if (Module._velmora_files_arrived && v.started) Module._velmora_files_arrived();
  };
  // How far the files of a level have come, 0 to 1 (1 when the page knows no packs).
  v.levelProgress = v.levelProgress || function() { return 1; };
  v.wantLevel = v.wantLevel || function() {};

  // ------------------------------------------------------------ sound
  // Music through one audio element, effects through Web Audio. Nothing may
  // sound before the page is touched: music asked for earlier waits for the
  // first tap, effects asked for earlier are dropped.
  var a = v.audio = {
    ctx: null, master: null, unlocked: false, buffers: {}, playing: {}, nextId: 1,
    effectsPaused: false, effectsVolume: 1,
    music: null, musicPath: "", musicUrl: null, musicWanted: false, musicVolume: 1, musicStarted: false,
    exists: function(path) {
      try { return FS.analyzePath(path).exists; } catch (e) { return false; }
    },
    playMusic: function(path, loop) {
      if (!this.exists(path)) return;
      var m = this.music || (this.music = new Audio());
      if (this.musicPath !== path) {
        if (this.musicUrl) URL.revokeObjectURL(this.musicUrl);
        this.musicUrl = URL.createObjectURL(new Blob([FS.readFile(path)], { type: "audio/mpeg" }));
        m.src = this.musicUrl;
        this.musicPath = path;
      } else {
        m.currentTime = 0;
      }
      m.loop = loop;
      m.volume = this.musicVolume;
      this.musicWanted = true;
      this.tryMusic();
    },
    // At volume 0 (the sound turned off, music off in the parents' corner)
    // the element is paused, not only silent: some mobile browsers ignore an
    // audio element's volume and play it at full volume whatever it is set to.
    tryMusic: function() {
      var m = this.music, self = this;
      if (!m || !this.musicWanted || this.musicVolume <= 0 || !m.paused) return;
      var p = m.play();
      if (!p || !p.then) return;
      p.then(function() {
        if (!self.musicStarted) console.info("velmora: music playing");
        self.musicStarted = true;
      }, function() {
        if (!self.musicStarted && !self.musicHeldBack) console.info("velmora: music waits for the first tap");
        self.musicHeldBack = true;
      });
    },
    setMusicPaused: function(paused) {
      if (!this.music) return;
      this.musicWanted = !paused;
      if (paused) this.music.pause(); else this.tryMusic();
    },
    setMusicVolume: function(x) {
      this.musicVolume = x;
      if (!this.music) return;
      this.music.volume = x;
      if (x <= 0) this.music.pause(); else this.tryMusic();
    },
    context: function() {
      if (!this.ctx) {
        var C = window.AudioContext || window.webkitAudioContext;
        if (!C) return null;
        this.ctx = new C();
        this.master = this.ctx.createGain();
        this.master.gain.value = this.effectsVolume;
        this.master.connect(this.ctx.destination);
      }
      return this.ctx;
    },
    // Called from every tap and key: the browser lets sound start from there.
    unlock: function() {
      var c = this.context();
      if (c && c.state !== "running" && !this.effectsPaused) c.resume();
      this.unlocked = true;
      this.tryMusic();
    },
    decoded: function(path) {
      var entry = this.buffers[path];
      if (entry) return entry;
      var data = FS.readFile(path), c = this.ctx;
      entry = this.buffers[path] = { buffer: null };
      entry.promise = new Promise(function(resolve, reject) {
        c.decodeAudioData(data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength), resolve, reject);
      });
      entry.promise.then(function(b) { entry.buffer = b; }, function() {});
      return entry;
    },
    playEffect: function(path, loop, gain) {
      if (!this.exists(path)) return 0;
      var c = this.context(), self = this;
      var id = this.nextId++;
      if (!c || !this.unlocked) return id;
      var e = { source: null, stopped: false };
      this.playing[id] = e;
      var start = function(buffer) {
        if (e.stopped) return;
        var s = c.createBufferSource(), g = c.createGain();
        s.buffer = buffer;
        s.loop = loop;
        g.gain.value = gain;
        s.connect(g);
        g.connect(self.master);
        s.onended = function() { if (self.playing[id] === e) delete self.playing[id]; };
        e.source = s;
        s.start();
      };
      var entry = this.decoded(path);
      if (entry.buffer) start(entry.buffer);
      else entry.promise.then(start, function() { delete self.playing[id]; });
      return id;
    },
    stopEffect: function(id) {
      var e = this.playing[id];
      if (!e) return;
      e.stopped = true;
      if (e.source) { try { e.source.stop(); } catch (x) {} }
      delete this.playing[id];
    },
    stopAllEffects: function() {
      for (var id in this.playing) this.stopEffect(Number(id));
    },
    setEffectsPaused: function(paused) {
      this.effectsPaused = paused;
      if (!this.ctx) return;
      if (paused) this.ctx.suspend(); else if (this.unlocked) this.ctx.resume();
    },
    setEffectsVolume: function(x) {
      this.effectsVolume = x;
      if (this.master) this.master.gain.value = x;
    },
    // For tests: is the music playing, and how many effects sound now.
    state: function() {
      return { musicPlaying: !!(this.music && !this.music.paused), musicStarted: this.musicStarted,
               musicFile: this.musicPath, effects: Object.keys(this.playing).length,
               context: this.ctx ? this.ctx.state : "none" };
    }
  };

  // ------------------------------------------------------------ input
  // Mouse and touch are the one finger: the first pointer down owns it until
  // it lifts, every other pointer meanwhile is ignored. Escape and Backspace
  // are the back key, and so is the browser's back gesture where the page
  // can catch it (an entry of our own in the history, put back each time).
  // A hidden tab sends the game to the background.
  function attachInput() {
    var canvas = Module.canvas || document.getElementById("canvas");
    var active = null;
    function send(phase, e) {
      var r = canvas.getBoundingClientRect();
      var x = (e.clientX - r.left) * canvas.width / r.width;
      var y = (e.clientY - r.top) * canvas.height / r.height;
      Module._velmora_pointer(phase, x, y);
    }
    canvas.addEventListener("pointerdown", function(e) {
      a.unlock();
      e.preventDefault();
      if (active !== null || (e.pointerType === "mouse" && e.button !== 0)) return;
      active = e.pointerId;
      try { canvas.setPointerCapture(e.pointerId); } catch (x) {}
      send(0, e);
    });
    canvas.addEventListener("pointermove", function(e) {
      if (e.pointerId === active) send(1, e);
    });
    canvas.addEventListener("pointerup", function(e) {
      a.unlock();
      if (e.pointerId !== active) return;
      active = null;
      send(2, e);
    });
    canvas.addEventListener("pointercancel", function(e) {
      if (e.pointerId !== active) return;
      active = null;
      send(3, e);
    });
    canvas.addEventListener("contextmenu", function(e) { e.preventDefault(); });
    function isBack(e) { return e.key === "Escape" || e.key === "Backspace"; }
    window.addEventListener("keydown", function(e) {
      a.unlock();
      if (!isBack(e)) return;
      e.preventDefault();
      if (!e.repeat) Module._velmora_back_key(1);
    });
    window.addEventListener("keyup", function(e) {
      if (!isBack(e)) return;
      e.preventDefault();
      Module._velmora_back_key(0);
    });
    history.pushState({ velmora: true }, "");
    window.addEventListener("popstate", function() {
      Module._velmora_back_key(1);
      Module._velmora_back_key(0);
      history.pushState({ velmora: true }, "");
    });
    // Hidden, or held upright behind the turn-sideways picture: the game waits.
    function away() { return document.hidden || (v.upright ? v.upright() : false); }
    document.addEventListener("visibilitychange", function() {
      Module._velmora_background(away() ? 1 : 0);
    });
    v.onUpright = function() { Module._velmora_background(away() ? 1 : 0); };
    if (away()) Module._velmora_background(1);
  }

  // ------------------------------------------------------------ test hooks
  function exposeHooks() {
    window.velmora = {
      stepMode: v.stepMode,
      step: function(n) { Module._velmora_step(n); },
      draw: function() { Module._velmora_draw(); },
      touch: function(phase, x, y) { Module._velmora_touch(phase, x, y); },
      backKey: function(pressed) { Module._velmora_back_key(pressed ? 1 : 0); },
      background: function(hidden) { Module._velmora_background(hidden ? 1 : 0); },
      node: function(name) { return JSON.parse(Module.ccall("velmora_node", "string", ["string"], [name])); },
      screen: function() { return Module.ccall("velmora_screen", "string", [], []); },
      audio: function() { return a.state(); },
      firstFrameMs: function() { return v.firstFrameMs; }
    };
  }

  Module.preRun = [].concat(Module.preRun || []);
  Module.postRun = [].concat(Module.postRun || [], [function() {
    v.started = true;
    attachInput();
    exposeHooks();
  }]);
})();
