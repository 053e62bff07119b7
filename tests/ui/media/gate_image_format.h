#pragma once

// A picture format for tests whose decoding waits at a gate: a file starting with "GATE" decodes
// to an 8 × 8 picture, but only once the gate is opened (or after 5 s, so that a decode on the
// test's own thread cannot hang it). The test sees when a decode has entered the gate, on which
// thread, and when it has left. Registered with Qt's image readers as a static plugin.
#include <QByteArray>
#include <QThread>

namespace testing_support::gate_image {

// The bytes of a picture in this format.
QByteArray picture();

// Closes the gate and forgets earlier decodes.
void reset();
void open();
int entered();
int left();
// The thread of the last decode that entered.
QThread* decodingThread();

} // namespace testing_support::gate_image
