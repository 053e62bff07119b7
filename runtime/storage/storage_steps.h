#pragma once

namespace runtime {

// Every change that the storage classes make to what outlives the process (an SQL statement
// run, a secret stored or removed) is announced just before it is made and just after it has
// returned. Nothing listens in the client. A test listens in a process of its own and stops it
// at one announcement, as a crash at that moment would, to prove that every such moment leaves
// the stores in a state the next start can use.
enum class StorageStepPhase { Before, After };

// `step` names the change: the statement's text, or the secret's entry and user id (never a
// value of a statement or a password).
using StorageStepListener = void (*)(StorageStepPhase phase, const char* step);

// Replaces the listener; null (the default) stops listening.
void setStorageStepListener(StorageStepListener listener);

// Called by the storage classes around each change.
void announceStorageStep(StorageStepPhase phase, const char* step);

} // namespace runtime
