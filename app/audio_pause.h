#pragma once

// Holds every sound of the program at the mix, music and effects alike, each exactly where
// it was; resuming plays on from there. Without an audio device both do nothing.
void pauseAllSound();
void resumeAllSound();
