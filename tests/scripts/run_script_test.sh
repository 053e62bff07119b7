#!/usr/bin/env bash
# scripts/run as a person sees it on a first run, in a sandbox: the script itself, with stand-ins
# for what it calls (the package check, CMake, the devservice, the client). The build is a small
# real Ninja build, so its progress is Ninja's own. Checks: it says what it does, shows the
# build's progress, starts the devservice and the client, gives the client a private runtime
# directory when the session has none (and removes it), stops the devservice at the end, and,
# for a user who is not root, gives the devservice the capability to bind the media ports below
# 1024 with sudo setcap (once: not when the program has it).
set -euo pipefail
script=${1:?usage: run_script_test.sh <scripts/run>}

sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
mkdir -p "$sandbox/repo/scripts" "$sandbox/bin"
cp "$script" "$sandbox/repo/scripts/run"
printf '#!/bin/sh\nexit 0\n' >"$sandbox/repo/scripts/install-deps"
chmod +x "$sandbox/repo/scripts/install-deps"

# CMake: configuring writes a three-step Ninja build of the two programs and the cache entry of
# the service address; building runs Ninja.
cat >"$sandbox/bin/cmake" <<'CMAKE'
#!/usr/bin/env bash
set -euo pipefail
if [[ "$1" == "--build" ]]; then
    exec ninja -C "$2"
fi
while [[ $# -gt 0 ]]; do
    [[ "$1" == "-B" ]] && build="$2"
    shift
done
mkdir -p "$build"
echo "ZOVANTE_SERVICE_BASE_URL:STRING=http://127.0.0.1:18700" >"$build/CMakeCache.txt"
cat >"$build/build.ninja" <<'NINJA'
rule program
  command = mkdir -p $$(dirname $out) && cp $in $out && chmod +x $out
  description = making $out
rule step
  command = touch $out
  description = compiling $out
build objects.stamp: step
build devservice/devservice: program ../../stand-ins/devservice | objects.stamp
build app/zovante: program ../../stand-ins/zovante | objects.stamp
NINJA
CMAKE
chmod +x "$sandbox/bin/cmake"

# The user's id as RUN_TEST_UID says; getcap shows the capability once has-capability exists;
# sudo only notes what it was asked.
cat >"$sandbox/bin/id" <<'ID'
#!/usr/bin/env bash
[[ "$*" == "-u" && -n "${RUN_TEST_UID:-}" ]] && { echo "$RUN_TEST_UID"; exit 0; }
exec /usr/bin/id "$@"
ID
cat >"$sandbox/bin/getcap" <<'GETCAP'
#!/usr/bin/env bash
[[ -e "$RUN_TEST_DIR/has-capability" ]] && echo "$1 cap_net_bind_service=ep"
exit 0
GETCAP
cat >"$sandbox/bin/sudo" <<'SUDO'
#!/usr/bin/env bash
echo "$*" >>"$RUN_TEST_DIR/sudo.log"
SUDO
chmod +x "$sandbox/bin/id" "$sandbox/bin/getcap" "$sandbox/bin/sudo"

mkdir -p "$sandbox/repo/stand-ins"
cat >"$sandbox/repo/stand-ins/devservice" <<'DEV'
#!/usr/bin/env bash
echo "devservice: demo web services and pages at http://127.0.0.1:18700"
echo "devservice: live test patterns ready"
echo $$ >"$RUN_TEST_DIR/devservice.pid"
exec sleep 600
DEV
cat >"$sandbox/repo/stand-ins/zovante" <<'CLIENT'
#!/usr/bin/env bash
echo "client: XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-}"
[[ -d "$XDG_RUNTIME_DIR" && -O "$XDG_RUNTIME_DIR" ]] && stat -c 'client: mode %a' "$XDG_RUNTIME_DIR"
echo "client: arguments $*"
CLIENT

fail() {
    echo "FAIL: $*" >&2
    echo "--- output ---" >&2
    cat "$sandbox/out" >&2
    exit 1
}

export RUN_TEST_DIR="$sandbox"
env -u XDG_RUNTIME_DIR PATH="$sandbox/bin:$PATH" TMPDIR="$sandbox" RUN_TEST_UID=0 \
    "$sandbox/repo/scripts/run" --first >"$sandbox/out" 2>&1 || fail "scripts/run failed"
out="$sandbox/out"

grep -q '^run: building' "$out" || fail "no word that it builds"
grep -Eq 'building… \[1/3 +[0-9]+%\]' "$out" || fail "no step count of the build"
grep -Eq 'building… \[3/3 +100%\]' "$out" || fail "the build's progress does not reach its end"
grep -q '^run: starting the devservice .*on http://127.0.0.1:18700' "$out" ||
    fail "no word of where the devservice starts"
grep -q '^run: starting the client' "$out" || fail "no word that the client starts"
grep -q '^client: arguments --first$' "$out" || fail "the client did not get the arguments"
[[ $(grep -n '^run: starting the devservice' "$out" | cut -d: -f1) -lt \
   $(grep -n '^run: starting the client' "$out" | cut -d: -f1) ]] || fail "client before devservice"

runtime=$(sed -n 's/^client: XDG_RUNTIME_DIR=//p' "$out")
[[ "$runtime" == "$sandbox"/* ]] || fail "no private runtime directory: '$runtime'"
grep -q '^client: mode 700$' "$out" || fail "the runtime directory is not private to the user"
[[ ! -e "$runtime" ]] || fail "the private runtime directory is left behind"
grep -qi 'XDG_RUNTIME_DIR not set' "$out" && fail "a warning about XDG_RUNTIME_DIR"

devservice=$(cat "$sandbox/devservice.pid")
! kill -0 "$devservice" 2>/dev/null || fail "the devservice still runs after the client ended"

# A session's own runtime directory is used as it is, and left in place.
mkdir -m 700 "$sandbox/session-runtime"
XDG_RUNTIME_DIR="$sandbox/session-runtime" PATH="$sandbox/bin:$PATH" RUN_TEST_UID=0 \
    "$sandbox/repo/scripts/run" >"$out" 2>&1 || fail "scripts/run failed on the second run"
grep -q "^client: XDG_RUNTIME_DIR=$sandbox/session-runtime\$" "$out" ||
    fail "the session's runtime directory was not used"
[[ -d "$sandbox/session-runtime" ]] || fail "the session's runtime directory was removed"

[[ ! -e "$sandbox/sudo.log" ]] || fail "sudo was called for root: $(cat "$sandbox/sudo.log")"

# A user who is not root: the built devservice gets cap_net_bind_service before it starts, and
# the script says so; once it has the capability, nothing more is asked.
RUN_TEST_UID=1000 PATH="$sandbox/bin:$PATH" "$sandbox/repo/scripts/run" >"$out" 2>&1 ||
    fail "scripts/run failed for a user who is not root"
grep -qx 'setcap cap_net_bind_service=+ep build/run/devservice/devservice' \
    "$sandbox/sudo.log" 2>/dev/null ||
    fail "no sudo setcap on the devservice: $(cat "$sandbox/sudo.log" 2>/dev/null)"
grep -q '^run: letting the devservice serve the media ports below 1024' "$out" ||
    fail "no word of the capability"
[[ $(grep -n '^run: letting the devservice' "$out" | cut -d: -f1) -lt \
   $(grep -n '^run: starting the devservice' "$out" | cut -d: -f1) ]] ||
    fail "the capability came after the devservice started"
rm "$sandbox/sudo.log"
touch "$sandbox/has-capability"
RUN_TEST_UID=1000 PATH="$sandbox/bin:$PATH" "$sandbox/repo/scripts/run" >"$out" 2>&1 ||
    fail "scripts/run failed for a user whose devservice has the capability"
[[ ! -e "$sandbox/sudo.log" ]] || fail "sudo was called again: $(cat "$sandbox/sudo.log")"

echo "run_script_test: passed"
