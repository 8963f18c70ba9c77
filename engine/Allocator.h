// How the C allocator is set up for the game: called once at start, before
// any thread of ours runs.
#pragma once

namespace engine {

// The image workers' buffers share the game thread's heap. glibc gives every
// thread that allocates its own arena: the pixels a worker decodes are freed
// on the game thread after their upload, back into the worker's arena, where
// only later decodes on that worker can use them again, while the uploads'
// copies grow the main heap beside them. One shared arena lets each freed
// image make room for the next one, whichever thread asks. A no-op where the
// allocator has no per-thread arenas (Android, the web).
void setUpAllocator();

}  // namespace engine
