#pragma once

// The largest window the program keeps: another program may resize it to 10 000 x 10 000,
// whose buffers would cost gigabytes. The desktop's size, or four pictures a side
// (3200 x 2400, 30 MB a buffer) where the desktop is smaller, so any real screen is filled.
inline constexpr unsigned maxWindowPictures = 4;
