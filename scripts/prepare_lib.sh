# Steps shared by the scripts that prepare a Debian system (a chroot) for the tests
# (prepare_i386.sh, prepare_wow64.sh). Source it after setting:
#   PREPARE_NAME   the script's name, which starts every line it prints
#   PREPARE_CACHE  the folder that holds it all
#   LOGS           the folder of the steps' logs
#   NEEDED_MB      the room a preparation needs, with some to spare
# `step` names the step under way; a failure names it in one line.
step=""

fail() {
  echo "$PREPARE_NAME: $step failed: $*" >&2
  exit 1
}

# run LOG REASON COMMAND...: runs a step's command with its output in the log; fails the
# step with REASON when it fails.
run() {
  local log=$LOGS/$1 reason=$2; shift 2
  if ! "$@" >>"$log" 2>&1; then
    if grep -q -i "no space left on device" "$log" 2>/dev/null; then
      fail "the disk is full ($(df -h --output=avail "$PREPARE_CACHE" | tail -n 1 | tr -d ' ') free in $PREPARE_CACHE; log $log)"
    fi
    fail "$reason (log $log)"
  fi
}

# announce STEP WHAT: the step that starts now (failures name it), and what it does.
announce() {
  step=$1
  echo "$PREPARE_NAME: $2" >&2
}

# apt_update LOG COMMAND...: apt-get update, which reports an unreachable mirror only as
# a warning.
apt_update() {
  local log=$1; shift
  run "$log" "cannot reach the Debian mirror $mirror" "$@"
  if grep -q -E "^(W|E): (Failed to fetch|Some index files failed)" "$LOGS/$log"; then
    fail "cannot reach the Debian mirror $mirror (log $LOGS/$log)"
  fi
}

need_room() {
  local free_mb
  free_mb=$(df -m --output=avail "$PREPARE_CACHE" | tail -n 1 | tr -d ' ')
  if [ "$free_mb" -lt "$NEEDED_MB" ]; then
    fail "the disk is full: $free_mb MB free in $PREPARE_CACHE, $NEEDED_MB MB needed"
  fi
}

# host_mirror SUITE [OVERRIDE]: the mirror the host's apt uses for the release SUITE
# (one-line or deb822 sources), unless OVERRIDE names one. A "mirror+file:" list, as
# Debian's cloud images have, gives its first mirror; anything debootstrap cannot fetch
# from gives none (the default mirror then).
host_mirror() {
  local suite=$1
  if [ -n "${2:-}" ]; then echo "$2"; return; fi
  local files=() f uri
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  [ ${#files[@]} -gt 0 ] || return 0
  uri=$(awk -v suite="$suite" '
    /^[ \t]*#/ { next }
    /^deb[ \t]/ {
      n = 2; if ($2 ~ /^\[/) { while (n <= NF && $n !~ /\]$/) n++; n++ }
      if ($(n + 1) == suite) { print $n; exit }
      next
    }
    /^Types:/ { deb = ($0 ~ /[ \t]deb([ \t]|$)/) }
    /^URIs:/ { uri = $2 }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) hit = 1 }
    /^[ \t]*$/ { if (deb && hit && uri != "") { print uri; exit } deb = 0; hit = 0; uri = "" }
    END { if (deb && hit && uri != "") print uri }
  ' "${files[@]}" | head -n 1)
  case $uri in
    mirror+file:*) uri=$(awk '/^[ \t]*(#|$)/ { next } { print $1; exit }' "${uri#mirror+file:}" 2>/dev/null) ;;
  esac
  case $uri in
    http://* | https://*) echo "$uri" ;;
  esac
}

# Nothing may still be mounted under, or running inside, a folder about to be removed:
# removing it would reach into whatever is mounted there.
remove_safely() {
  local dir=$1
  [ -e "$dir" ] || return 0
  if awk -v d="$dir" 'index($2, d "/") == 1 || $2 == d { found = 1 } END { exit !found }' /proc/mounts; then
    fail "$dir still has something mounted in it; unmount it (see /proc/mounts) and run again"
  fi
  local pid
  for pid in /proc/[0-9]*; do
    case "$(readlink "$pid/root" 2>/dev/null)" in
      "$dir" | "$dir"/*) fail "a process still runs inside $dir (pid ${pid#/proc/}); end it and run again" ;;
    esac
  done
  rm -rf --one-file-system "$dir"
}

# in_system ROOT COMMAND...: a command of the Debian system at ROOT with /proc, /sys and
# /dev, in a private mount namespace so that nothing stays mounted after it.
in_system() {
  unshare --mount --propagation private -- bash -c '
    root=$1; shift
    mount -t proc proc "$root/proc" && mount --rbind /sys "$root/sys" &&
      mount --rbind /dev "$root/dev" || exit 1
    exec env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
      DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 chroot "$root" "$@"' bash "$@"
}

# start_preparation: root, the cache folder, and one preparation at a time.
start_preparation() {
  step="cache folder"
  if [ "$(id -u)" -ne 0 ]; then fail "run as root"; fi
  mkdir -p "$PREPARE_CACHE" "$LOGS" 2>/dev/null || fail "cannot create $PREPARE_CACHE"
  exec 9>"$PREPARE_CACHE/.lock"
  flock 9
}

# host_tools: debootstrap, Debian's keys and unshare on the host, and mount namespaces.
host_tools() {
  step="host tools"
  local missing=()
  command -v debootstrap >/dev/null || missing+=(debootstrap)
  [ -f /usr/share/keyrings/debian-archive-keyring.gpg ] || missing+=(debian-archive-keyring)
  command -v unshare >/dev/null || missing+=(util-linux)
  if [ ${#missing[@]} -gt 0 ]; then
    announce "host tools" "installing ${missing[*]} on the host"
    : >"$LOGS/host-tools.log"
    # The package lists first: a fresh or slimmed system may have none.
    run host-tools.log "apt-get update failed" apt-get update -q
    run host-tools.log "apt-get could not install ${missing[*]}" \
      env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
  fi
  unshare --mount --propagation private true 2>/dev/null \
    || fail "no private mount namespaces here (unshare --mount failed); the chroot's mounts need them"
}

# host_apt_settings FILE: the host's ways of reaching the mirror (proxies, its check of
# dated release files), for a Debian system's apt.
host_apt_settings() {
  apt-config dump | grep -E '^Acquire::(https?::Proxy|Check-Valid-Until|Check-Date) ' >"$1" || true
}
