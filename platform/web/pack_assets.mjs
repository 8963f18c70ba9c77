// Splits the asset files into the packs the web page downloads, and writes
// what the page and its service worker need to find them:
//   node pack_assets.mjs --source DIR --resources DIR --page DIR --out DIR
//
// Which files a screen uses is read from the game's own sources: every
// string literal naming a file of the resources folder (a whole name, a
// printf pattern such as "Look_%d.png", or the start of a name
// that the code completes with "+"), and the image a particle file names.
// The sources under levels/<place>/ (the level's content and the image list
// it registers) speak for the level that levels/Levels.cpp numbers that
// place; every other source (engine, shell, menus, platform) for launch and
// the menus.
//
// Packs: "core" holds what launch uses (the loading screen and the music),
// the page's first download; "menus" what the other menus and the shell's
// shared parts use, and every file that no source claims (so that nothing a
// screen needs is ever left out), first in the background; "levelK" the
// files level K uses that neither has, except those an earlier level in the
// level screen's card order already holds. assets.json says, for each level
// (0: the menus), which packs it needs.
//
// Written to --out: packs/<name>-<hash>.bin, assets.json, sw.js (the page's
// service worker, versioned by everything it keeps), manifest.webmanifest
// and icons/ (copied from --page).
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
for (const k of ["source", "resources", "page", "out"]) {
  if (!args[k]) {
    console.error(`pack_assets: --${k} is missing`);
    process.exit(2);
  }
}
const fail = (why) => { console.error("pack_assets: " + why); process.exit(1); };

const resources = fs.readdirSync(args.resources).filter((f) => !f.endsWith(".md") &&
  fs.statSync(path.join(args.resources, f)).isFile()).sort();
const known = new Set(resources);

// ---------------------------------------------------------------- which level a place is
const levelsCpp = fs.readFileSync(path.join(args.source, "levels/Levels.cpp"), "utf8");
const classPlace = {};
for (const m of levelsCpp.matchAll(/#include\s+"levels\/([A-Za-z0-9_]+)\/([A-Za-z0-9_]+)\.h"/g)) classPlace[m[2]] = m[1];
// The table of levels, one row a level in the level screen's order after an
// empty row 0: {Attic_Cleaning::createScene, Attic_Cleaning::images}, ...
const placeLevel = {};
const rows = [...levelsCpp.matchAll(/\{\s*([A-Za-z0-9_]+)::createScene\b/g)].map((m) => m[1]);
rows.forEach((cls, i) => {
  const place = classPlace[cls];
  if (!place) fail(`levels/Levels.cpp: level ${i + 1} (${cls}) has no header under levels/`);
  placeLevel[place] = i + 1;
});
const levels = [...new Set(Object.values(placeLevel))].sort((a, b) => a - b);
if (levels.length === 0) fail("levels/Levels.cpp registers no level");

// ---------------------------------------------------------------- what each source names
function sourcesUnder(dir) {
  const out = [];
  if (!fs.existsSync(dir)) return out;
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) out.push(...sourcesUnder(p));
    else if (/\.(cpp|h|js)$/.test(e.name)) out.push(p);
  }
  return out;
}
const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
// The files of the resources folder one source file names.
function named(file) {
  const text = fs.readFileSync(file, "utf8");
  const hits = new Set();
  for (const m of text.matchAll(/"((?:[^"\\\n]|\\.)*)"/g)) {
    const lit = m[1];
    if (lit.length < 3) continue;
    if (known.has(lit)) { hits.add(lit); continue; }
    if (/%[-0-9]*[dis]/.test(lit)) {
      const re = new RegExp("^" + escape(lit).replace(/%[-0-9]*[di]/g, "\\d+").replace(/%[-0-9]*s/g, ".+") + "$");
      for (const f of resources) if (re.test(f)) hits.add(f);
      continue;
    }
    // "Dust" + n + ".png", numbered("Water_frame_", 31): the start of a name.
    // (A word before a comma counts only when it ends as a stem does, "..._".)
    const next = text.slice(m.index + m[0].length).match(/^\s*([+,])/);
    if (next && /^[A-Za-z][A-Za-z0-9_-]{3,}$/.test(lit) && (next[1] === "+" || /[_-]$/.test(lit)))
      for (const f of resources) if (f.startsWith(lit)) hits.add(f);
  }
  return hits;
}
const claims = new Map(resources.map((f) => [f, new Set()]));   // file -> "core" or level numbers
const claim = (files, who) => { for (const f of files) claims.get(f).add(who); };
// Launch is the engine, the platform, the application object (the music)
// and the loading screen; the other menus and the shell's shared parts (the
// reward burst's voices and particles, the settings fan) are "menus".
const launchSources = /^(engine|platform)\/|(^|\/)(Game_Application|Loading_Screen)\.(cpp|h)$/;
for (const dir of ["engine", "shell", "menus", "platform"])
  for (const f of sourcesUnder(path.join(args.source, dir))) {
    const rel = path.relative(args.source, f);
    claim(named(f), launchSources.test(rel) ? "core" : "menus");
  }
for (const [place, level] of Object.entries(placeLevel))
  for (const f of sourcesUnder(path.join(args.source, "levels", place))) claim(named(f), level);
// A particle file brings the image it draws with.
for (const f of resources.filter((f) => f.endsWith(".plist"))) {
  const m = /<key>texture(?:FileName)?<\/key>\s*<string>([^<]+)<\/string>/.exec(fs.readFileSync(path.join(args.resources, f), "utf8"));
  if (m && known.has(m[1])) for (const who of claims.get(f)) claims.get(m[1]).add(who);
}

// ---------------------------------------------------------------- the packs
const packOf = new Map();
for (const [f, who] of claims) {
  const lv = [...who].filter((w) => typeof w === "number").sort((a, b) => a - b);
  packOf.set(f, who.has("core") ? "core" : who.has("menus") || lv.length === 0 ? "menus" : "level" + lv[0]);
}
// Level 0 is the menus: the loading screen waits for them before it hands over.
const needs = { 0: ["menus"] };
for (const level of levels) {
  const set = new Set(["menus"]);
  for (const [f, who] of claims) if (who.has(level) && /^level/.test(packOf.get(f))) set.add(packOf.get(f));
  needs[level] = [...set].sort((a, b) => Number(b === "level" + level) - Number(a === "level" + level) || a.localeCompare(b));
}

const out = path.resolve(args.out);
const packDir = path.join(out, "packs");
fs.rmSync(packDir, { recursive: true, force: true });
fs.mkdirSync(packDir, { recursive: true });
const hash = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex").slice(0, 12);
const packs = [];
for (const name of ["core", "menus", ...levels.map((l) => "level" + l)]) {
  const files = resources.filter((f) => packOf.get(f) === name);
  if (files.length === 0) continue;
  const parts = [], list = [];
  let at = 0;
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(args.resources, f));
    list.push([f, at, bytes.length]);
    parts.push(bytes);
    at += bytes.length;
  }
  const blob = Buffer.concat(parts);
  const file = `packs/${name}-${hash(blob)}.bin`;
  fs.writeFileSync(path.join(out, file), blob);
  const entry = { name, file, size: blob.length, files: list };
  const level = /^level(\d+)$/.exec(name);
  if (level) entry.level = Number(level[1]);
  packs.push(entry);
}
for (const level of Object.keys(needs)) needs[level] = needs[level].filter((n) => packs.some((p) => p.name === n));

// ---------------------------------------------------------------- the page's own files
fs.mkdirSync(path.join(out, "icons"), { recursive: true });
const pageFiles = ["manifest.webmanifest"];
for (const f of fs.readdirSync(path.join(args.page, "icons")).filter((f) => f.endsWith(".png")).sort()) {
  fs.copyFileSync(path.join(args.page, "icons", f), path.join(out, "icons", f));
  pageFiles.push("icons/" + f);
}
fs.copyFileSync(path.join(args.page, "manifest.webmanifest"), path.join(out, "manifest.webmanifest"));

const wasm = fs.readFileSync(path.join(out, "velmora.wasm"));
const assets = { wasm: { file: "velmora.wasm", size: wasm.length }, packs, levels: needs };
const assetsText = JSON.stringify(assets);
fs.writeFileSync(path.join(out, "assets.json"), assetsText + "\n");

// Versioned by every byte it keeps: a new build is a new cache.
const kept = ["index.html", "velmora.js", "velmora.wasm", "assets.json", ...pageFiles, ...packs.map((p) => p.file)];
const version = crypto.createHash("sha256");
for (const f of kept) version.update(f).update(fs.readFileSync(path.join(out, f)));
const sw = fs.readFileSync(path.join(args.page, "sw.js"), "utf8")
  .replace("@VERSION@", version.digest("hex").slice(0, 16))
  .replace("@FILES@", JSON.stringify(["./", ...kept]));
fs.writeFileSync(path.join(out, "sw.js"), sw);

console.log("asset packs: " + packs.map((p) => `${p.name} ${p.files.length} files ${p.size} bytes`).join(", "));
if (process.env.VELMORA_PACKS_VERBOSE) console.log("named by no source (core): " +
  resources.filter((f) => claims.get(f).size === 0).join(" "));
if (process.env.VELMORA_PACKS_VERBOSE) for (const p of packs) console.log(p.name + ": " + p.files.map((f) => f[0]).join(" "));
