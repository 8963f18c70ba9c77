// What the Android side of the game exports to the host's start-up glue.
#pragma once

#include <jni.h>

extern "C" {
// Native initialisation entry: called once per process, before the engine
// starts, with the calling thread's JNI environment (not kept).
JNIEXPORT void velmora_native_init(JNIEnv* env);
}

namespace platform {
JavaVM* javaVM();          // the VM given to JNI_OnLoad; null before
}  // namespace platform
