#!/usr/bin/env bash
# Prepares the i386 Wine that runs the shipped 32-bit programs on this x86_64 machine, whose
# kernel runs no 32-bit Linux program by itself:
#   1. QEMU's user-mode emulator, from Debian's backports suite (the release's own one
#      cannot start Wine), unpacked into a folder of its own;
#   2. the kernel's registration that hands i386 programs to it;
#   3. an i386 Debian system (a chroot) with the 32-bit Wine, Mesa and fonts;
#   4. a template Wine prefix that every run copies.
# Run as root on Debian 12; quiet when everything is in place. Nothing goes onto the host's
# own system: its wine64 keeps running the 64-bit programs. Each part is marked ready only
# after it has run; on failure one line names the step, and the next run remakes the part.
#   SELENARIUM_I386_CACHE   where it all lives (default /var/cache/selenarium-i386)
#   SELENARIUM_I386_MIRROR  the Debian mirror (default: the one in the host's apt sources)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/i386_env.sh"

# The i386 system's packages: the 32-bit Wine alone (no WoW64), the GL and X libraries it
# loads at run time, and fonts.
PACKAGES="wine wine32 libgl1 libglx-mesa0 libgl1-mesa-dri libxcomposite1 libxcursor1
libxfixes3 libxi6 libxinerama1 libxrandr2 libxrender1 libxxf86vm1 libgnutls30 fonts-wine
fonts-dejavu-core xauth"
PACKAGES=$(echo $PACKAGES)
SUITE=bookworm
# Room the emulator, the i386 system and the prefix take, with some to spare (MB).
NEEDED_MB=3000

LOGS=$I386_CACHE/logs
PREPARE_NAME=prepare_i386
PREPARE_CACHE=$I386_CACHE
. "$here/prepare_lib.sh"

# in_root COMMAND...: a command of the i386 system.
in_root() { in_system "$I386_ROOT" "$@"; }

# --- 0. one preparation at a time --------------------------------------------------------
start_preparation

# --- 1. the host's tools -----------------------------------------------------------------
host_tools

mirror=$(host_mirror "$SUITE" "${SELENARIUM_I386_MIRROR:-}")
mirror=${mirror:-http://deb.debian.org/debian}

# --- 2. the emulator ---------------------------------------------------------------------
if [ ! -f "$I386_QEMU_DIR/.ready" ]; then
  announce emulator "fetching the emulator (qemu-user from $SUITE-backports at $mirror)"
  need_room
  remove_safely "$I386_QEMU_DIR"
  apt_dir=$I386_CACHE/apt
  remove_safely "$apt_dir"
  mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" \
           "$apt_dir/download"
  # A private apt configuration: its own sources, lists and cache, so the host's apt
  # sources and state stay as they are. The host's apt.conf.d (proxies) still applies.
  echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $SUITE-backports main" \
    >"$apt_dir/sources.list"
  cat >"$apt_dir/apt.conf" <<EOF
Dir::State "$apt_dir/state";
Dir::Cache "$apt_dir/cache";
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/parts";
APT::Architecture "amd64";
Acquire::Languages "none";
EOF
  : >"$LOGS/emulator.log"
  apt_update emulator.log env APT_CONFIG="$apt_dir/apt.conf" apt-get update
  run emulator.log "the mirror has no qemu-user in $SUITE-backports" \
    bash -c 'cd "$1" && APT_CONFIG="$2" apt-get download qemu-user' bash "$apt_dir/download" "$apt_dir/apt.conf"
  deb=$(ls "$apt_dir"/download/qemu-user_*.deb)
  # Only the i386 emulator: a static program, so it needs nothing inside the chroot.
  mkdir -p "$I386_QEMU_DIR"
  run emulator.log "cannot unpack $deb" \
    bash -c 'dpkg-deb --fsys-tarfile "$1" | tar -x -C "$2" ./usr/bin/qemu-i386' bash "$deb" "$I386_QEMU_DIR"
  run emulator.log "the unpacked emulator does not run" "$I386_QEMU" --version
  if ldd "$I386_QEMU" 2>&1 | grep -q '=>'; then fail "the emulator is not a static program"; fi
  echo "$(basename "$deb")" >"$I386_QEMU_DIR/.ready"
  remove_safely "$apt_dir"
fi

# --- 3. binfmt ---------------------------------------------------------------------------
step="binfmt"
binfmt=/proc/sys/fs/binfmt_misc
if [ ! -e "$binfmt/register" ]; then
  mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null \
    || fail "no binfmt: cannot mount binfmt_misc on $binfmt (a container without the privilege?)"
fi
[ "$(cat "$binfmt/status" 2>/dev/null)" = enabled ] || fail "no binfmt: the kernel's binfmt_misc is disabled"
MAGIC='7f454c4601010100000000000000000002000300'
entry=$binfmt/$I386_BINFMT_NAME
# Another enabled registration for i386 programs would take them over.
for other in "$binfmt"/*; do
  [ "$other" = "$entry" ] && continue
  [ -f "$other" ] && grep -qx enabled "$other" 2>/dev/null || continue
  if grep -qx "magic $MAGIC" "$other"; then
    fail "$(basename "$other") already takes i386 programs ($(awk '/^interpreter/ {print $2}' "$other")); disable it (echo 0 > $other) and run again"
  fi
done
if [ -f "$entry" ] && { ! grep -qx enabled "$entry" || ! grep -qx "interpreter $I386_QEMU" "$entry" \
                        || ! grep -q "^flags:.*F" "$entry"; }; then
  echo -1 >"$entry" || fail "cannot remove the stale registration $entry"
fi
if [ ! -f "$entry" ]; then
  # F: the kernel opens the emulator now, so the chroot needs no copy of it.
  printf '%s' ":$I386_BINFMT_NAME:M::\\x7fELF\\x01\\x01\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x02\\x00\\x03\\x00:\\xff\\xff\\xff\\xff\\xff\\xfe\\xfe\\x00\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xfe\\xff\\xff\\xff:$I386_QEMU:F" \
    >"$binfmt/register" 2>/dev/null || fail "no binfmt: the kernel refused the registration for i386 programs"
fi

# --- 4. the i386 system --------------------------------------------------------------------
if [ ! -f "$I386_BASE_MARK" ]; then
  announce "i386 system" "making the i386 Debian system (debootstrap from $mirror)"
  need_room
  remove_safely "$I386_ROOT"
  mkdir -p "$I386_ROOT"
  : >"$LOGS/debootstrap.log"
  # debootstrap mounts /proc and /sys in the target; its own namespace ends them with it.
  run debootstrap.log "debootstrap failed (cannot reach $mirror, or i386 programs do not run)" \
    unshare --mount --propagation private -- \
    debootstrap --arch=i386 --variant=minbase "$SUITE" "$I386_ROOT" "$mirror"
  run debootstrap.log "the new i386 system does not run its own shell" in_root /bin/true
  rm -f "$I386_READY_MARK"
  touch "$I386_BASE_MARK"
fi

if [ "$(cat "$I386_READY_MARK" 2>/dev/null)" != "$PACKAGES" ]; then
  announce "32-bit Wine" "installing the 32-bit Wine in the i386 system"
  need_room
  rm -f "$I386_READY_MARK"
  remove_safely "$I386_TEMPLATE"
  host_apt_settings "$I386_ROOT/etc/apt/apt.conf.d/90selenarium-host"
  echo "deb $mirror $SUITE main" >"$I386_ROOT/etc/apt/sources.list"
  cp /etc/resolv.conf "$I386_ROOT/etc/resolv.conf" 2>/dev/null || true
  : >"$LOGS/packages.log"
  run packages.log "dpkg in the i386 system cannot finish earlier work" in_root dpkg --configure -a
  apt_update packages.log in_root apt-get update
  # shellcheck disable=SC2086
  run packages.log "apt-get could not install the 32-bit Wine" \
    in_root apt-get install -y -q --no-install-recommends $PACKAGES
  run packages.log "apt-get clean failed" in_root apt-get clean
  run packages.log "the 32-bit Wine does not start" in_root wine --version
  echo "$PACKAGES" >"$I386_READY_MARK"
fi

# --- 5. the template prefix ----------------------------------------------------------------
if [ ! -f "$I386_TEMPLATE/.ready" ]; then
  announce "template prefix" "making the template Wine prefix"
  new=$I386_TEMPLATE.new
  remove_safely "$new"
  : >"$LOGS/prefix.log"
  run prefix.log "wineboot failed in the i386 system" \
    in_root env WINEPREFIX="$I386_TEMPLATE_INSIDE.new" WINEDEBUG=-all \
      WINEDLLOVERRIDES="mscoree,mshtml=" bash -c 'wine wineboot -i && wineserver -w'
  for f in system.reg user.reg drive_c/windows/system32/kernel32.dll; do
    [ -e "$new/$f" ] || fail "wineboot left no $f (log $LOGS/prefix.log)"
  done
  touch "$new/.ready"
  # A template left without its mark would take the new one inside it.
  remove_safely "$I386_TEMPLATE"
  mv "$new" "$I386_TEMPLATE"
fi
