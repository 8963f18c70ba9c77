"""The particle effects, written as XML property lists in the engine's format
(keys as documented at the top of engine/ParticleSystem.h)."""
import os
import plistlib

from .registry import Asset, add, group

group("particles")

# Three reward bursts (one is picked at random for each finished task): short
# emission and lives under a second, so each is over in about a second.
EFFECTS = {
    "like.plist": dict(
        depicts="reward burst of pink and red hearts flying out and falling",
        d=dict(texture="particle_heart.png", duration=0.25, maxParticles=40, emissionRate=160.0,
               life=0.75, lifeVariance=0.15, speed=260.0, speedVariance=90.0, angle=90.0, angleVariance=180.0,
               gravityX=0.0, gravityY=-260.0, spreadX=20.0, spreadY=20.0, startSize=44.0, startSizeVariance=10.0,
               endSize=16.0, endSizeVariance=4.0, startSpin=0.0, startSpinVariance=25.0, endSpin=0.0,
               endSpinVariance=60.0, startColor=[1.0, 0.42, 0.62, 1.0], startColorVariance=[0.0, 0.15, 0.15, 0.0],
               endColor=[1.0, 0.3, 0.5, 0.0], endColorVariance=[0.0, 0.0, 0.0, 0.0], blend="alpha")),
    "ToolCompleteParticle.plist": dict(
        depicts="reward burst of glowing golden stars",
        d=dict(texture="particle_star.png", duration=0.3, maxParticles=50, emissionRate=170.0,
               life=0.8, lifeVariance=0.15, speed=300.0, speedVariance=100.0, angle=90.0, angleVariance=180.0,
               gravityX=0.0, gravityY=-150.0, spreadX=16.0, spreadY=16.0, startSize=48.0, startSizeVariance=12.0,
               endSize=12.0, endSizeVariance=4.0, startSpin=0.0, startSpinVariance=180.0, endSpin=0.0,
               endSpinVariance=360.0, startColor=[1.0, 0.85, 0.3, 1.0], startColorVariance=[0.0, 0.1, 0.2, 0.0],
               endColor=[1.0, 0.55, 0.2, 0.0], endColorVariance=[0.0, 0.0, 0.0, 0.0], blend="additive")),
    "dress.plist": dict(
        depicts="reward burst: a fountain of confetti in every colour",
        d=dict(texture="particle_confetti.png", duration=0.3, maxParticles=60, emissionRate=200.0,
               life=0.85, lifeVariance=0.1, speed=300.0, speedVariance=120.0, angle=90.0, angleVariance=55.0,
               gravityX=0.0, gravityY=-520.0, spreadX=24.0, spreadY=10.0, startSize=26.0, startSizeVariance=8.0,
               endSize=-1.0, endSizeVariance=0.0, startSpin=0.0, startSpinVariance=180.0, endSpin=0.0,
               endSpinVariance=720.0, startColor=[0.6, 0.6, 0.6, 1.0], startColorVariance=[0.4, 0.4, 0.4, 0.0],
               endColor=[0.6, 0.6, 0.6, 0.3], endColorVariance=[0.4, 0.4, 0.4, 0.0], blend="alpha")),
    # Shown at the middle of the screen while a level fades in (1 s).
    "ToolComParti.plist": dict(
        depicts="level-start sparkle: white and yellow twinkles spread over the middle of the screen during the fade",
        d=dict(texture="particle_sparkle.png", duration=0.6, maxParticles=80, emissionRate=130.0,
               life=0.75, lifeVariance=0.2, speed=120.0, speedVariance=60.0, angle=90.0, angleVariance=180.0,
               gravityX=0.0, gravityY=0.0, spreadX=260.0, spreadY=180.0, startSize=40.0, startSizeVariance=16.0,
               endSize=4.0, endSizeVariance=2.0, startSpin=0.0, startSpinVariance=90.0, endSpin=0.0,
               endSpinVariance=180.0, startColor=[1.0, 0.95, 0.7, 1.0], startColorVariance=[0.0, 0.05, 0.3, 0.0],
               endColor=[1.0, 1.0, 1.0, 0.0], endColorVariance=[0.0, 0.0, 0.0, 0.0], blend="additive")),
    # Runs for ever, following the hand shower in the washbasin close-up.
    "shower_particle.plist": dict(
        depicts="continuous spray of blue water drops falling down and to the left from the hand shower",
        d=dict(texture="particle_drop.png", duration=-1.0, maxParticles=90, emissionRate=150.0,
               life=0.45, lifeVariance=0.1, speed=260.0, speedVariance=40.0, angle=255.0, angleVariance=9.0,
               gravityX=0.0, gravityY=-500.0, spreadX=10.0, spreadY=6.0, startSize=14.0, startSizeVariance=4.0,
               endSize=10.0, endSizeVariance=2.0, startSpin=0.0, startSpinVariance=0.0, endSpin=0.0,
               endSpinVariance=0.0, startColor=[0.55, 0.8, 1.0, 0.95], startColorVariance=[0.05, 0.05, 0.0, 0.0],
               endColor=[0.7, 0.9, 1.0, 0.2], endColorVariance=[0.0, 0.0, 0.0, 0.0], blend="alpha")),
}

for name, e in EFFECTS.items():
    add(Asset(name, None, None, "particle", e["depicts"],
              "texture %s; %s" % (e["d"]["texture"], "runs until removed" if e["d"]["duration"] < 0 else
                                  "emits %.2g s, each particle lives under 1 s" % e["d"]["duration"]),
              extra=dict(plist=e["d"])))


def write_all(res_dir):
    for name, e in EFFECTS.items():
        data = plistlib.dumps(e["d"], fmt=plistlib.FMT_XML, sort_keys=True)
        # the engine needs no document type line; leave it out
        data = b"\n".join(l for l in data.split(b"\n") if not l.startswith(b"<!DOCTYPE"))
        path = os.path.join(res_dir, name)
        if not os.path.exists(path) or open(path, "rb").read() != data:
            open(path, "wb").write(data)
    print("particles: %d written" % len(EFFECTS))
