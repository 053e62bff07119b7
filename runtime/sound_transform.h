#pragma once

namespace runtime {

// Volume (0 to 1) and pan (-1 left to 1 right) of a sound or a stream's audio.
struct SoundTransform {
    double volume = 1;
    double pan = 0;
};

} // namespace runtime
