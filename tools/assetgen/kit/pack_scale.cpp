/*
 * Holds each thread's pack scale; nested PackScale objects restore it as they die.
 */
#include "kit/pack_scale.h"

namespace assetgen {

namespace {
thread_local int current = 1;
} // namespace

int packScale() { return current; }

PackScale::PackScale(int scale) : previous_(current) { current = scale; }

PackScale::~PackScale() { current = previous_; }

} // namespace assetgen
