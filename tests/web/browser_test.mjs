// The web build in a real browser (Debian's chromium through playwright-core),
// served from 127.0.0.1:
//   node tests/web/browser_test.mjs
// Environment: VELMORA_WEB_DIR (the built page), VELMORA_NATIVE_BIN (the
// native runner, for the reference frames), VELMORA_NPM_DIR (where
// playwright-core is installed), VELMORA_WEB_OUT (frames and difference
// images), CHROMIUM (the browser; default /usr/bin/chromium).
//
// Checks: the page loads behind its progress bar; in step mode the main
// screen, the level screen and the garden match the native runner's frames of
// the same script within a small per-channel tolerance (the frame and a
// difference image are kept on a mismatch); a real mouse drag bins a rubbish
// piece; the WebGL context lost and restored mid-level draws the same frame;
// a touch tap works; Escape leaves a level; with local storage full, or
// throwing on every read, the game warns once and plays on; a stored key
// survives a reload; the music starts after the first tap, and the sound
// button pauses it and plays it again. On a 1.5 MB/s line
// the status text counts up in percent and the first frame comes after at
// most 1.5 MB; with velmora.js blocked a failure picture, its words and a
// retry button show, and without WebGL the page says the browser cannot run
// the game. An upright phone sees the turn-sideways picture, a sideways one
// the game, whose bands beside it take no pull to reload, scroll or zoom.
// A level opened before its files came waits behind the loading
// picture, then opens complete. After one visit the page plays the garden to
// its end with the server gone, and a new build's service worker replaces
// the cache. Every request is to the page's own origin, no cookie is set,
// local storage holds only the game's keys. At 3 device pixels a CSS pixel
// the canvas buffer is at most twice its CSS size and a touch still lands
// where it should. Prints the sizes, the bytes before the first frame, the
// load time on the slow line and the frame rate at 1, 2 and 3 device pixels
// a CSS pixel.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const webDir = path.resolve(process.env.VELMORA_WEB_DIR || path.join(root, "build/web/platform/web"));
const nativeBin = process.env.VELMORA_NATIVE_BIN || path.join(root, "build/ci/app/velmora");
const npmDir = process.env.VELMORA_NPM_DIR || path.join(root, ".cache/web/npm");
const outDir = path.resolve(process.env.VELMORA_WEB_OUT || path.join(root, "build/web/browser_test"));
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
const { chromium } = createRequire(path.join(npmDir, "package.json"))("playwright-core");

// Per-channel tolerance (RGB) and the share of pixels allowed past it: the
// two software rasterisers may place an edge or round a blend differently.
const kTolerance = Number(process.env.VELMORA_WEB_TOLERANCE || 12);
const kAllowedOff = 0.003;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

// ---------------------------------------------------------------- the server
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png" };
let serverDown = false;   // the offline check stops the server
let nextBuild = false;    // and then serves a service worker of another build
const server = http.createServer((req, res) => {
  if (serverDown) return req.socket.destroy();
  const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
  if (name === "/sw.js" && nextBuild) {
    res.writeHead(200, { "Content-Type": "text/javascript", "Cache-Control": "no-cache" });
    return res.end(fs.readFileSync(path.join(webDir, "sw.js"), "utf8").replace(/const VERSION = "([^"]+)"/, 'const VERSION = "$1-next"'));
  }
  const file = path.join(webDir, name === "/" ? "index.html" : name);
  if (!file.startsWith(webDir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    return res.end();
  }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                       "Cache-Control": "max-age=3600" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const base = `http://127.0.0.1:${server.address().port}/`;

// ---------------------------------------------------------------- scripts, native and in the page
// One list of runner commands: written out as a script for the native runner,
// and played in the page through the step-mode hooks, one event a frame.
function scriptText(cmds) { return cmds.map((c) => c.join(" ")).join("\n") + "\n"; }

async function play(page, cmds, shots) {
  for (const c of cmds) {
    if (c[0] === "screenshot") {
      shots[c[1]] = await page.evaluate(() => {
        velmora.draw();
        return document.getElementById("canvas").toDataURL("image/png");
      });
      continue;
    }
    const err = await page.evaluate((c) => {
      const centre = (name) => {
        const n = velmora.node(name);
        if (!n) throw new Error("no node named " + name);
        return [(n.box[0] + n.box[2]) / 2, (n.box[1] + n.box[3]) / 2];
      };
      const event = (phase, p) => { velmora.touch(phase, p[0], p[1]); velmora.step(1); };
      try {
        if (c[0] === "wait") velmora.step(Math.round(Number(c[1]) / (1 / 60)));
        else if (c[0] === "tapnode") { const p = centre(c[1]); event(0, p); event(2, p); }
        else if (c[0] === "rubnode") {
          const p = centre(c[1]), at = [p[0] + Number(c[2]), p[1] + Number(c[3])], n = Number(c[4]);
          event(0, at);
          for (let k = 1; k <= n; k++) event(1, [at[0] + (k % 2 ? -8 : 8), at[1]]);
          event(2, at);
        } else if (c[0] === "dump") {
          // the trace's business, not the page's
        } else if (c[0] === "dragnode") {
          const a = centre(c[1]), b = c.length === 5 ? [Number(c[2]), Number(c[3])] : centre(c[2]);
          const n = Number(c[c.length - 1]);
          event(0, a);
          for (let k = 1; k <= n; k++) event(1, [a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n]);
          event(2, b);
        } else if (c[0] === "key") {
          velmora.backKey(true); velmora.step(1); velmora.backKey(false); velmora.step(1);
        } else throw new Error("unknown command " + c[0]);
      } catch (e) { return String(e); }
      return null;
    }, c);
    if (err) throw new Error(err);
  }
}

// Compares two PNGs (data URLs) in the page; the difference image marks in
// red the pixels past the tolerance.
async function compare(page, actual, expected) {
  return page.evaluate(async ([a, b, tol]) => {
    const load = (src) => new Promise((res, rej) => { const i = new Image(); i.onload = () => res(i); i.onerror = rej; i.src = src; });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    const pixels = (img) => {
      const c = document.createElement("canvas");
      c.width = img.width; c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    };
    const pa = pixels(ia), pb = pixels(ib);
    if (pa.width !== pb.width || pa.height !== pb.height)
      return { sizeMismatch: `${pa.width}x${pa.height} against ${pb.width}x${pb.height}` };
    const d = new ImageData(pa.width, pa.height);
    let worst = 0, off = 0;
    for (let p = 0; p < pa.data.length; p += 4) {
      let m = 0;
      for (let k = 0; k < 3; k++) m = Math.max(m, Math.abs(pa.data[p + k] - pb.data[p + k]));
      worst = Math.max(worst, m);
      const bad = m > tol;
      if (bad) off++;
      const dim = bad ? 0 : Math.min(255, m * 16);
      d.data[p] = bad ? 255 : dim; d.data[p + 1] = dim; d.data[p + 2] = dim; d.data[p + 3] = 255;
    }
    const c = document.createElement("canvas");
    c.width = pa.width; c.height = pa.height;
    c.getContext("2d").putImageData(d, 0, 0);
    return { worst, off, share: off / (pa.width * pa.height), difference: c.toDataURL("image/png") };
  }, [actual, expected, kTolerance]);
}

const png = (dataUrl) => Buffer.from(dataUrl.split(",")[1], "base64");

// Where a node's centre is in the page (client pixels), for real input.
const clientOf = (page, name) => page.evaluate((name) => {
  const n = velmora.node(name), r = document.getElementById("canvas").getBoundingClientRect();
  if (!n) throw new Error("no node named " + name);
  return [r.left + (n.box[0] + n.box[2]) / 2 / 1024 * r.width, r.top + (768 - (n.box[1] + n.box[3]) / 2) / 768 * r.height];
}, name);

const kLine = 1.5e6;          // bytes a second: the slow line
const figures = [];           // the numbers printed at the end

// ---------------------------------------------------------------- the browser
fs.mkdirSync(outDir, { recursive: true });
const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  // Sound waits for a gesture, as in a browser a parent opens.
  args: ["--no-sandbox", "--autoplay-policy=user-gesture-required", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
});
const errors = [];
const foreign = new Set();   // requests to anywhere but the page's own origin
function watch(context) {
  context.on("request", (r) => {
    const u = r.url();
    if (!u.startsWith(base) && !u.startsWith("data:") && !u.startsWith("blob:")) foreign.add(u);
  });
  return context;
}
async function newPage(query, options = {}, before = null) {
  const context = watch(await browser.newContext({ viewport: { width: 1024, height: 768 }, ...options }));
  const page = await context.newPage();
  if (before) await before(page);
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => {
    if (m.type() === "error" || m.type() === "warning") errors.push(m.text() + " " + (m.location().url || ""));
  });
  await page.addInitScript(() => {
    // Every width the progress bar takes, and whether the page shows it.
    window.__progress = [];
    new MutationObserver(() => {
      const p = document.getElementById("progress");
      if (p && p.style.width) window.__progress.push(p.style.width);
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ["style"] });
  });
  await page.goto(base + query);
  await page.waitForFunction(() => window.velmora && velmora.firstFrameMs() !== null, null, { timeout: 120000 });
  return { context, page };
}

try {
  // ------------------------------------------------------------ loading, first frame, music
  // Read through the console only until the tap: anything the test runs in
  // the page counts as a user gesture there, and would let the music start.
  {
    const context = watch(await browser.newContext({ viewport: { width: 1024, height: 768 } }));
    const page = await context.newPage();
    const said = [];
    page.on("console", (m) => said.push(m.text()));
    page.on("pageerror", (e) => errors.push(String(e)));
    const heard = (text) => new Promise((resolve) => {
      const t0 = Date.now();
      const poll = () => said.some((s) => s.startsWith(text)) || Date.now() - t0 > 60000 ? resolve() : setTimeout(poll, 50);
      poll();
    });
    await page.addInitScript(() => {
      window.__progress = [];
      new MutationObserver(() => {
        const p = document.getElementById("progress");
        if (p && p.style.width) window.__progress.push(p.style.width);
      }).observe(document, { attributes: true, subtree: true, attributeFilter: ["style"] });
    });
    await page.goto(base + "?lang=en");
    await heard("velmora: first frame");
    await heard("velmora: music");
    await new Promise((r) => setTimeout(r, 500));
    const early = said.filter((s) => s.startsWith("velmora: music"));
    check(early.length === 1 && early[0] === "velmora: music waits for the first tap",
          `the music is asked for at launch and waits for a tap (${early.join("; ")})`);
    await page.mouse.click(100, 100);
    await heard("velmora: music playing");
    const after = await page.evaluate(() => velmora.audio());
    check(said.includes("velmora: music playing") && after.musicPlaying && after.context === "running",
          `the music starts after the first tap (${JSON.stringify(after)})`);
    const progress = await page.evaluate(() => window.__progress);
    const hidden = await page.evaluate(() => getComputedStyle(document.getElementById("loading")).display === "none");
    check(progress.length > 0 && parseFloat(progress[progress.length - 1]) === 100 && hidden,
          `the page loads behind its progress bar (widths seen: ${progress.join(" ")}), hidden at the first frame`);
    const firstFrame = await page.evaluate(() => velmora.firstFrameMs());
    console.log(`load time to the first frame: ${Math.round(firstFrame)} ms`);
    await context.close();
  }

  // ------------------------------------------------------------ step-mode frames against the native runner
  // The tour's way: main screen, level screen, paged to the garden's card, in.
  const cmds = [["wait", "11.5"], ["screenshot", "main_screen.png"],
                ["tapnode", "play_button"], ["wait", "4.2"], ["screenshot", "level_screen.png"]];
  for (let i = 0; i < 5; i++) cmds.push(["tapnode", "next_button"], ["wait", "1.1"]);
  cmds.push(["tapnode", "level_buttons_6"], ["wait", "2.2"], ["screenshot", "garden.png"]);
  const nativeDir = path.join(outDir, "native");
  fs.mkdirSync(nativeDir, { recursive: true });
  fs.writeFileSync(path.join(outDir, "frames.txt"), scriptText(cmds));
  execFileSync(nativeBin, ["--headless", "--seed", "1", "--lang", "en", "--script", path.join(outDir, "frames.txt"),
                           "--screenshots", nativeDir], { stdio: "inherit" });
  {
    const { context, page } = await newPage("?step&seed=1&lang=en");
    const shots = {};
    await play(page, cmds, shots);
    for (const name of Object.keys(shots)) {
      const expected = "data:image/png;base64," + fs.readFileSync(path.join(nativeDir, name)).toString("base64");
      const r = await compare(page, shots[name], expected);
      const ok = !r.sizeMismatch && r.share <= kAllowedOff;
      check(ok, `step mode ${name} matches the native runner's ` +
                (r.sizeMismatch || `(${r.off} pixels past ${kTolerance}, worst ${r.worst})`));
      if (!ok) {
        const stem = path.join(outDir, path.basename(name, ".png"));
        fs.writeFileSync(stem + "_web.png", png(shots[name]));
        if (r.difference) fs.writeFileSync(stem + "_difference.png", png(r.difference));
        console.log(`     kept: ${stem}_web.png, ${stem}_difference.png (native: ${path.join(nativeDir, name)})`);
      }
    }

    // The WebGL context lost and restored mid-level (WEBGL_lose_context):
    // nothing is drawn while it is away, and the first frame on the restored
    // context is the frame before the loss.
    {
      const before = shots["garden.png"];
      const r = await page.evaluate(async () => {
        const canvas = document.getElementById("canvas");
        const ext = canvas.getContext("webgl").getExtension("WEBGL_lose_context");
        if (!ext) return { error: "no WEBGL_lose_context" };
        const next = (name) => new Promise((resolve) => canvas.addEventListener(name, resolve, { once: true }));
        const lost = next("webglcontextlost");
        ext.loseContext();
        const e = await lost;
        // The browser reads the event's outcome once its dispatch is over:
        // restore from a later task.
        await new Promise((resolve) => setTimeout(resolve, 0));
        velmora.draw();   // nothing to draw on: must not fail
        const restored = next("webglcontextrestored");
        ext.restoreContext();
        await restored;
        velmora.draw();
        return { prevented: e.defaultPrevented, frame: canvas.toDataURL("image/png") };
      });
      check(!r.error && r.prevented, `the lost WebGL context's default is prevented, so it comes back (${r.error || "ok"})`);
      if (!r.error) {
        const c = await compare(page, r.frame, before);
        const ok = !c.sizeMismatch && c.share <= kAllowedOff;
        check(ok, "the first frame on the restored WebGL context is the frame before the loss " +
                  (c.sizeMismatch || `(${c.off} pixels past ${kTolerance}, worst ${c.worst})`));
        if (!ok) {
          fs.writeFileSync(path.join(outDir, "context_restored_web.png"), png(r.frame));
          if (c.difference) fs.writeFileSync(path.join(outDir, "context_restored_difference.png"), png(c.difference));
        }
      }
    }

    // A real mouse drag (the browser's own events) bins a rubbish piece.
    const toClient = async (name) => page.evaluate((name) => {
      const n = velmora.node(name), r = document.getElementById("canvas").getBoundingClientRect();
      const x = (n.box[0] + n.box[2]) / 2, y = (n.box[1] + n.box[3]) / 2;
      return [r.left + x / 1024 * r.width, r.top + (768 - y) / 768 * r.height];
    }, name);
    const from = await toClient("rubbish_1"), to = await toClient("dustbin_mouth");
    const tagBefore = (await page.evaluate(() => velmora.node("rubbish_1"))).tag;
    await page.mouse.move(from[0], from[1]);
    await page.mouse.down();
    await page.evaluate(() => velmora.step(1));
    for (let k = 1; k <= 12; k++) {
      await page.mouse.move(from[0] + (to[0] - from[0]) * k / 12, from[1] + (to[1] - from[1]) * k / 12);
      await page.evaluate(() => velmora.step(1));
    }
    await page.mouse.up();
    await page.evaluate(() => velmora.step(60));
    const tagAfter = (await page.evaluate(() => velmora.node("rubbish_1"))).tag;
    check(tagBefore !== 1 && tagAfter === 1, `a real mouse drag bins rubbish_1 (tag ${tagBefore} -> ${tagAfter})`);

    // Escape leaves the level for the level screen.
    await page.keyboard.press("Escape");
    await page.evaluate(() => velmora.step(90));
    const screen = await page.evaluate(() => velmora.screen());
    check(screen === "LevelScreen", `Escape leaves the garden (now on ${screen})`);
    await context.close();
  }

  // ------------------------------------------------------------ a touch tap
  {
    const { context, page } = await newPage("?step&seed=1&lang=en", { hasTouch: true, isMobile: true });
    await page.evaluate(() => velmora.step(Math.round(11.5 * 60)));
    const at = await page.evaluate(() => {
      const n = velmora.node("play_button"), r = document.getElementById("canvas").getBoundingClientRect();
      return [r.left + (n.box[0] + n.box[2]) / 2 / 1024 * r.width, r.top + (768 - (n.box[1] + n.box[3]) / 2) / 768 * r.height];
    });
    await page.touchscreen.tap(at[0], at[1]);
    await page.evaluate(() => velmora.step(90));
    const screen = await page.evaluate(() => velmora.screen());
    check(screen === "LevelScreen", `a touch tap on the play button opens the level screen (now on ${screen})`);
    await context.close();
  }

  // ------------------------------------------------------------ the host's note over the game
  {
    // The back key on the loading screen asks the host for its exit dialog,
    // which a browser has not: the page says what a phone would do, for a few seconds.
    const { context, page } = await newPage("?step&seed=1&lang=en");
    await play(page, [["wait", "1"], ["key", "back"], ["wait", "0.5"]], {});
    const ink = await page.evaluate(() => {
      velmora.draw();
      const src = document.getElementById("canvas");
      const c = document.createElement("canvas");
      c.width = src.width;
      c.height = src.height;
      const g = c.getContext("2d");
      g.drawImage(src, 0, 0);
      const d = g.getImageData(300, c.height - 88, 424, 47).data;
      let dark = 0, light = 0;
      for (let i = 0; i < d.length; i += 4) {
        if (d[i] < 70 && d[i + 1] < 70 && d[i + 2] < 80) dark++;
        if (d[i] > 220 && d[i + 1] > 220 && d[i + 2] > 210) light++;
      }
      return { dark, light };
    });
    check(ink.dark > 8000 && ink.light > 1500,
          `the exit dialog's note shows over the game (dark ${ink.dark}, light ${ink.light} pixels)`);
    await context.close();
  }

  // ------------------------------------------------------------ local storage full or refusing reads
  // Before the game starts, the origin's storage is filled to its quota, or
  // every read of it throws: one warning, and the game plays on with its keys
  // in memory.
  {
    const cases = [
      ["full", () => {
        for (const size of [1 << 20, 1 << 14, 1 << 8, 1]) {
          const piece = "x".repeat(size);
          try { for (let i = 0; i < 100000; i++) localStorage.setItem(`filler_${size}_${i}`, piece); } catch (e) {}
        }
      }],
      ["throwing on every read", () => {
        Storage.prototype.getItem = function() { throw new DOMException("reads refused", "SecurityError"); };
      }],
    ];
    for (const [what, spoil] of cases) {
      const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
      const page = await context.newPage();
      const warnings = [];
      page.on("pageerror", (e) => errors.push(String(e)));
      page.on("console", (m) => {
        if (m.type() === "error") errors.push(m.text());
        if (m.type() === "warning") warnings.push(m.text());
      });
      await page.addInitScript(spoil);
      await page.goto(base + "?step&seed=1&lang=en");
      await page.waitForFunction(() => window.velmora && velmora.firstFrameMs() !== null, null, { timeout: 120000 });
      await play(page, [["wait", "11.5"], ["tapnode", "play_button"], ["wait", "4.2"], ["tapnode", "level_buttons_1"],
                        ["wait", "2.2"]], {});
      const screen = await page.evaluate(() => velmora.screen());
      check(warnings.length === 1 && warnings[0].startsWith("key-value store: the browser's local storage"),
            `local storage ${what}: one warning (${warnings.join(" | ")})`);
      check(screen === "Home_Decoration", `local storage ${what}: the game plays on into a level (now on ${screen})`);
      await context.close();
    }
  }

  // ------------------------------------------------------------ a stored key survives a reload
  {
    const { context, page } = await newPage("?step&seed=1&lang=en");
    const title = async () => page.evaluate(() => { velmora.step(Math.round(11.5 * 60)); return velmora.node("language_title"); });
    const english = (await title()).image;
    await play(page, [["tapnode", "language_button"], ["wait", "2.3"], ["tapnode", "language_buttons_3"], ["wait", "1"]], {});
    const stored = await page.evaluate(() => localStorage.getItem("velmora:set_language"));
    await page.reload();
    await page.waitForFunction(() => window.velmora && velmora.firstFrameMs() !== null, null, { timeout: 120000 });
    const again = (await title()).image;
    check(stored === "4" && again !== english,
          `a stored key survives a reload (set_language ${stored}; title ${english} -> ${again})`);
    await context.close();
  }

  // ------------------------------------------------------------ the sound button stops the music
  // The fan's sound button (and music off in the parents' corner) sets the
  // music's volume to 0: the element is paused then, since some browsers
  // play it at full volume whatever its volume says.
  {
    const { context, page } = await newPage("?step&seed=1&lang=en");
    await page.evaluate(() => velmora.step(Math.round(11.5 * 60)));
    await page.keyboard.press("a");   // a gesture the game takes no notice of: the music may start
    await page.waitForFunction(() => velmora.audio().musicPlaying, null, { timeout: 10000 }).catch(() => {});
    const music = async (cmds) => {
      await play(page, cmds, {});
      await page.waitForTimeout(300);
      return page.evaluate(() => velmora.audio().musicPlaying);
    };
    const at = [await page.evaluate(() => velmora.audio().musicPlaying)];
    at.push(await music([["tapnode", "settings_button"], ["wait", "1.5"], ["tapnode", "sound_button"], ["wait", "1.5"]]));
    at.push(await music([["tapnode", "sound_button"], ["wait", "0.5"]]));
    check(at[0] && !at[1] && at[2], `the sound button pauses the music and plays it again (playing: ${at.join(" -> ")})`);
    await context.close();
  }

  // ------------------------------------------------------------ a slow line: percentages, bytes before the first frame
  {
    const context = watch(await browser.newContext({ viewport: { width: 1024, height: 768 } }));
    const page = await context.newPage();
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.addInitScript(() => {
      window.__status = [];
      window.__failureShown = false;
      new MutationObserver(() => {
        const s = document.getElementById("status"), retry = document.getElementById("retry");
        const picture = document.getElementById("failure-picture");
        if (retry && retry.getBoundingClientRect().width > 0) window.__failureShown = true;
        if (picture && picture.getBoundingClientRect().width > 0) window.__failureShown = true;
        if (s && window.__status[window.__status.length - 1] !== s.textContent) window.__status.push(s.textContent);
      }).observe(document, { childList: true, characterData: true, subtree: true });
    });
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions",
                   { offline: false, latency: 40, downloadThroughput: kLine, uploadThroughput: kLine });
    await page.goto(base + "?lang=en");
    await page.waitForFunction(() => window.velmora && velmora.firstFrameMs() !== null, null, { timeout: 120000 });
    const first = await page.evaluate(() => {
      const at = velmora.firstFrameMs(), nav = performance.getEntriesByType("navigation")[0];
      let bytes = nav ? nav.transferSize : 0, late = 0;
      for (const e of performance.getEntriesByType("resource")) {
        if (e.responseEnd <= at) bytes += e.transferSize;
        else if (e.startTime < at) late++;
      }
      return { at, bytes, late, status: window.__status, failureShown: window.__failureShown };
    });
    const percents = first.status.filter((t) => /\d+%/.test(t));
    check(new Set(percents).size >= 3 && !first.failureShown,
          `the status text counts up in percent on a ${kLine / 1e6} MB/s line (${percents.slice(0, 6).join(", ")} ...), ` +
          `with no failure picture or retry button meanwhile`);
    check(first.bytes <= 1.5e6 && first.late === 0,
          `the first frame comes after ${first.bytes} bytes on the wire (at most 1500000)`);
    await page.waitForFunction(() => Module.velmora.packsWaiting() === 0, null, { timeout: 120000 });
    const all = await page.evaluate(() => performance.now());
    figures.push(`bytes before the first frame: ${first.bytes}`,
                 `load time to the first frame on a ${kLine / 1e6} MB/s line: ${Math.round(first.at)} ms`,
                 `every level's files in on that line after ${Math.round(all)} ms`);
    await context.close();
  }

  // ------------------------------------------------------------ velmora.js cannot be had
  {
    const context = watch(await browser.newContext({ viewport: { width: 1024, height: 768 } }));
    const page = await context.newPage();
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.route("**/velmora.js", (r) => r.abort());
    await page.goto(base + "?lang=en");
    await page.waitForSelector("#retry", { state: "visible", timeout: 60000 });
    const shown = await page.evaluate(() => ({
      words: document.getElementById("status").textContent,
      picture: document.getElementById("failure-picture").getBoundingClientRect().width,
    }));
    check(/could not be downloaded/.test(shown.words) && shown.picture > 50,
          `with velmora.js blocked the page shows a picture (${shown.picture} px), "${shown.words}" and a retry button`);
    await page.screenshot({ path: path.join(outDir, "failure.png") });
    await page.unroute("**/velmora.js");
    await page.click("#retry");
    await page.waitForFunction(() => window.velmora && velmora.firstFrameMs() !== null, null, { timeout: 120000 });
    check(true, "the retry button starts the game once velmora.js can be had");
    await context.close();
  }

  // ------------------------------------------------------------ a browser without WebGL
  {
    const context = watch(await browser.newContext({ viewport: { width: 1024, height: 768 } }));
    const page = await context.newPage();
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.addInitScript(() => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
        return /webgl/.test(kind) ? null : get.call(this, kind, ...rest);
      };
    });
    await page.goto(base + "?lang=en");
    await page.waitForSelector("#retry", { state: "visible", timeout: 60000 });
    const words = await page.evaluate(() => document.getElementById("status").textContent);
    check(words === "This browser cannot run the game.", `without WebGL the page says so ("${words}")`);
    await context.close();
  }

  // ------------------------------------------------------------ phones: upright, sideways, device pixels
  {
    const { context, page } = await newPage("?lang=en", { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                                          isMobile: true, hasTouch: true });
    const seen = await page.evaluate(() => {
      const t = document.getElementById("turn-sideways").getBoundingClientRect();
      return { w: t.width, h: t.height, screen: velmora.screen() };
    });
    await page.screenshot({ path: path.join(outDir, "phone_390x844.png") });
    check(seen.w === 390 && seen.h === 844, `390 x 844 shows the turn-sideways picture over the page (${seen.w} x ${seen.h})`);
    await context.close();
  }
  for (const dpr of [1, 2, 3]) {
    const { context, page } = await newPage("?lang=en", { viewport: { width: 844, height: 390 }, deviceScaleFactor: dpr,
                                                          isMobile: dpr === 3, hasTouch: dpr === 3 }, (p) => p.addInitScript(() => {
      // What the first tap asks of the browser.
      window.__asked = [];
      const full = Element.prototype.requestFullscreen;
      Element.prototype.requestFullscreen = function(...a) { window.__asked.push("fullscreen"); return full.apply(this, a); };
      if (screen.orientation) {
        const lock = screen.orientation.lock;
        screen.orientation.lock = function(o) { window.__asked.push("lock " + o); return lock ? lock.call(this, o) : Promise.reject(); };
      }
    }));
    await page.waitForFunction(() => velmora.screen() === "MainScreen", null, { timeout: 60000 });
    await page.waitForTimeout(2500);
    const size = await page.evaluate(() => {
      const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
      const t = document.getElementById("turn-sideways").getBoundingClientRect();
      return { bw: c.width, bh: c.height, cw: r.width, ch: r.height, picture: t.width };
    });
    const fps = await page.evaluate(() => new Promise((done) => {
      let n = 0;
      const t0 = performance.now();
      const frame = () => (++n, performance.now() - t0 < 3000 ? requestAnimationFrame(frame) : done(n * 1000 / (performance.now() - t0)));
      requestAnimationFrame(frame);
    }));
    figures.push(`frame rate at ${dpr} device pixels a CSS pixel (844 x 390, buffer ${size.bw} x ${size.bh}): ${fps.toFixed(1)} a second`);
    if (dpr !== 3) { await context.close(); continue; }
    await page.screenshot({ path: path.join(outDir, "phone_844x390.png") });
    check(size.picture === 0 && size.ch === 390, `844 x 390 shows the game (canvas ${size.cw} x ${size.ch} CSS px, no picture)`);
    // A finger on the band beside the game must not pull the page down to
    // reload it, nor scroll or zoom it.
    const band = await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      const e = document.elementFromPoint(r.left / 2, r.height / 2), st = getComputedStyle(e);
      return { tag: e.tagName, touch: st.touchAction, overscroll: st.overscrollBehaviorY };
    });
    check(band.touch === "none" && band.overscroll === "none",
          `the band beside the game takes no pull, scroll or zoom (${band.tag}: touch-action ${band.touch}, overscroll ${band.overscroll})`);
    check(size.bw <= 2 * size.cw + 1 && size.bh <= 2 * size.ch + 1,
          `at 3 device pixels a CSS pixel the buffer is at most twice the CSS size (${size.bw} x ${size.bh} for ${size.cw} x ${size.ch})`);
    const at = await clientOf(page, "play_button");
    await page.touchscreen.tap(at[0], at[1]);
    await page.waitForFunction(() => velmora.screen() === "LevelScreen", null, { timeout: 20000 }).catch(() => {});
    const screen = await page.evaluate(() => velmora.screen());
    check(screen === "LevelScreen", `a finger on the play button through the capped buffer opens the level screen (now on ${screen})`);
    const asked = await page.evaluate(() => window.__asked);
    check(asked[0] === "fullscreen" && (asked.length === 1 || asked[1] === "lock landscape"),
          `the first finger tap asks for fullscreen, then for landscape where it is granted (${asked.join(", ")})`);
    await context.close();
  }

  // ------------------------------------------------------------ a level opened before its files came
  {
    let release;
    const held = new Promise((r) => { release = r; });
    const said = [];
    const { context, page } = await newPage("?lang=en&seed=1", {}, async (p) => {
      p.on("console", (m) => said.push(m.text()));
      await p.route(/\/packs\/level\d+-/, async (route) => { await held; await route.continue(); });
    });
    const click = async (name) => { const at = await clientOf(page, name); await page.mouse.click(at[0], at[1]); };
    const until = (name, ms) => page.waitForFunction((n) => velmora.screen() === n, name, { timeout: ms });
    await until("MainScreen", 60000);
    await page.waitForTimeout(2000);
    await click("play_button");
    await until("LevelScreen", 20000);
    await page.waitForTimeout(3500);
    for (let i = 0; i < 5; i++) { await click("next_button"); await page.waitForTimeout(1300); }
    await click("level_buttons_6");
    await until("Level_Waiting", 20000);
    await page.waitForTimeout(1800);
    const bar = await page.evaluate(() => [velmora.node("progress_fill"), velmora.node("loading_background")]);
    await page.screenshot({ path: path.join(outDir, "level_waiting.png") });
    check(bar[0] && bar[0].visible && bar[1] && bar[1].image === "Loading_Background.jpg",
          `the garden opened before its files waits behind the loading picture with a progress bar`);
    release();
    await until("Garden_Cleaning", 60000);
    await page.waitForTimeout(2500);
    await page.screenshot({ path: path.join(outDir, "level_after_waiting.png") });
    const lost = said.filter((t) => /cannot be loaded/.test(t));
    const bin = await page.evaluate(() => velmora.node("dustbin"));
    check(lost.length === 0 && bin && bin.image === "Garden_Dustbin.png",
          `then the garden opens complete (${lost.length ? lost.slice(0, 3).join("; ") : "every image there"})`);
    await context.close();
  }

  // ------------------------------------------------------------ privacy, and play with the server gone
  {
    const { context, page } = await newPage("?lang=en");
    await page.waitForFunction(() => Module.velmora.offlineReady(), null, { timeout: 120000 });
    const jar = await context.cookies();
    const kept = await page.evaluate(() => ({ cookie: document.cookie, keys: Object.keys(localStorage) }));
    check(jar.length === 0 && kept.cookie === "", `no cookie (${jar.length} in the jar, "${kept.cookie}")`);
    check(kept.keys.length > 0 && kept.keys.every((k) => k.startsWith("velmora:")),
          `local storage holds only the game's keys (${kept.keys.join(", ")})`);

    serverDown = true;
    const cmds = fs.readFileSync(path.join(root, "tests/levels/garden_full.txt"), "utf8").split("\n")
      .map((l) => l.replace(/#.*/, "").trim()).filter((l) => l).map((l) => l.split(/\s+/));
    const last = cmds.filter((c) => c[0] === "screenshot").pop()[1];
    try {
      await page.goto(base + "?step&seed=1&lang=en");
      await page.waitForFunction(() => window.velmora && velmora.firstFrameMs() !== null, null, { timeout: 120000 });
      const shots = {};
      await play(page, cmds, shots);
      const clean = await page.evaluate(() => ["leaf_pile", "dust_heap", "puddle_1", "puddle_2"]
        .filter((n) => velmora.node(n).opacity !== 0));
      const gardenDir = path.join(outDir, "native_garden");
      fs.mkdirSync(gardenDir, { recursive: true });
      execFileSync(nativeBin, ["--headless", "--seed", "1", "--lang", "en", "--script",
                               path.join(root, "tests/levels/garden_full.txt"), "--screenshots", gardenDir], { stdio: "inherit" });
      const expected = "data:image/png;base64," + fs.readFileSync(path.join(gardenDir, last)).toString("base64");
      const r = await compare(page, shots[last], expected);
      fs.writeFileSync(path.join(outDir, "offline_" + last), png(shots[last]));
      check(clean.length === 0 && !r.sizeMismatch && r.share <= kAllowedOff,
            `with the server gone a reload starts the game and the garden plays to its end ` +
            `(${clean.length ? "still dirty: " + clean.join(" ") : "all clean"}; ${last} against the native runner's: ` +
            `${r.sizeMismatch || r.off + " pixels past " + kTolerance})`);
    } finally {
      serverDown = false;
    }

    // A new build: its worker fills a cache of its own and the old one goes.
    nextBuild = true;
    const before = await page.evaluate(() => caches.keys());
    const after = await page.evaluate(async () => {
      await (await navigator.serviceWorker.getRegistration()).update();
      for (let i = 0; i < 300; i++) {
        const k = await caches.keys();
        if (k.length === 1 && k[0].endsWith("-next")) return k;
        await new Promise((r) => setTimeout(r, 100));
      }
      return caches.keys();
    });
    nextBuild = false;
    check(before.length === 1 && after.length === 1 && after[0] === before[0] + "-next",
          `a new build's service worker replaces the cache (${before.join(" ")} -> ${after.join(" ")})`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
check(foreign.size === 0, "every request goes to the page's own origin" + (foreign.size ? ": " + [...foreign].slice(0, 5).join(" ") : ""));
check(errors.length === 0, "no page errors or console warnings" + (errors.length ? ": " + errors.slice(0, 5).join(" | ") : ""));

// ---------------------------------------------------------------- sizes
const assets = JSON.parse(fs.readFileSync(path.join(webDir, "assets.json"), "utf8"));
// Every image a screen's own list names (the runner prints the lists the game
// registers) comes in a pack that screen waits for: core, the menus, or one
// of the level's.
{
  const packOf = {};
  for (const p of assets.packs) for (const f of p.files) packOf[f[0]] = p.name;
  const gaps = [];
  for (const screen of ["menus", "panel", "1", "2", "3", "4", "5", "6"]) {
    const needs = ["core", ...(assets.levels[/^\d$/.test(screen) ? screen : "0"] || [])];
    const images = execFileSync(nativeBin, ["--list-images", screen], { encoding: "utf8" }).split("\n").filter((l) => l);
    for (const f of images) if (!needs.includes(packOf[f])) gaps.push(`${screen}: ${f} (${packOf[f] || "in no pack"})`);
  }
  check(gaps.length === 0, "every image of each screen's list comes in a pack it waits for" +
        (gaps.length ? ": " + gaps.slice(0, 5).join(", ") : ""));
}
for (const f of ["velmora.wasm", "velmora.js", "index.html", "sw.js", ...assets.packs.map((p) => p.file)]) {
  const bytes = fs.readFileSync(path.join(webDir, f));
  console.log(`size ${f}: ${bytes.length} bytes, gzip ${zlib.gzipSync(bytes, { level: 9 }).length}`);
}
for (const f of figures) console.log(f);
console.log(failures ? `${failures} browser check(s) failed` : "all browser checks passed");
process.exit(failures ? 1 : 0);
