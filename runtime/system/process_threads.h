#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

namespace runtime {

// Every thread the program starts itself is named with this prefix (the kernel keeps a thread's
// first 15 bytes), so that one left running can be told from the libraries' own.
inline constexpr char kOwnThreadPrefix[] = "zovante ";

// The threads of this process as the kernel lists them, by name (the calling thread included).
QStringList processThreadNames();

// Whether a thread of this name is the program's own: one it named, or the thread Qt runs for
// each network access manager, which the program's objects own.
bool isOwnThread(const QString& name);

// Waits, at most `deadline`, until the threads other than the calling one are the same on two
// looks in a row and all of them sleep: a thread that was joined may still be ending in the
// kernel, its stack and thread-local storage going only when the kernel lists it no more.
// Returns the names of those threads.
QStringList waitForIdleThreads(std::chrono::milliseconds deadline);

// What a program does as its `main` ends, once its application object (and with it every object
// that owns a thread) is gone. The threads GLib keeps in reserve for its pools are told to end,
// then it waits for idle threads (above). What remains are the threads a library keeps for the
// life of the process (GLib's main-context and D-Bus threads, Qt's D-Bus thread, the web
// engine's), idle. Where the build has a leak checker, it looks now, rather than at exit, where
// the static destructors end Qt's own global threads while it looks: the checker stops every
// thread and reads its stack, and one starting or ending meanwhile makes it crash. Returns the
// names of the threads left besides the calling one.
QStringList endBackgroundThreads(std::chrono::milliseconds deadline = std::chrono::seconds(10));

} // namespace runtime
