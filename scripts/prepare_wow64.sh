#!/usr/bin/env bash
# Prepares the WOW64 Wine: a 64-bit Wine 10 from Debian 13 (trixie) that runs the shipped
# 32-bit programs as 64-bit Windows 10 and 11 do (WOW64: the 32-bit system folder, the
# 32-bit registry view, Sysnative), and a second, newer Wine than the host's for the
# 64-bit programs:
#   1. an amd64 Debian 13 system (a chroot) with Wine 10, Mesa and fonts;
#   2. Wine's 32-bit Windows libraries from the same version's i386 package, which Debian
#      leaves out of the 64-bit one: with them Wine runs 32-bit programs in its own WoW64
#      mode, inside 64-bit processes, so nothing is emulated;
#   3. a template 64-bit Wine prefix that every run copies.
# Run as root; quiet when everything is in place. Nothing goes onto the host's own system.
# Each part is marked ready only after it has run; on failure one line names the step, and
# the next run remakes the part.
#   SELENARIUM_WOW64_CACHE   where it all lives (default /var/cache/selenarium-wow64)
#   SELENARIUM_WOW64_MIRROR  the Debian mirror (default: the one in the host's apt sources)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wow64_env.sh"

# The system's packages: the 64-bit Wine, the GL and X libraries it loads at run time, the
# clock library the tests set their dates with, and fonts.
PACKAGES="wine wine64 libgl1 libglx-mesa0 libgl1-mesa-dri libxcomposite1 libxcursor1 libxfixes3
libxi6 libxinerama1 libxrandr2 libxrender1 libxxf86vm1 libgnutls30t64 libfaketime fonts-wine
fonts-dejavu-core"
PACKAGES=$(echo $PACKAGES)
SUITE=trixie
# Room the system, the downloaded libraries and the prefix take, with some to spare (MB).
NEEDED_MB=4500

LOGS=$WOW64_CACHE/logs
PREPARE_NAME=prepare_wow64
PREPARE_CACHE=$WOW64_CACHE
. "$here/prepare_lib.sh"

in_root() { in_system "$WOW64_ROOT" "$@"; }

# The version of an installed package of the system ("" when it is not installed).
installed_version() {
  dpkg-query --admindir="$WOW64_ROOT/var/lib/dpkg" -W -f='${Version}' "$1" 2>/dev/null || true
}

# --- 0. one preparation at a time, the host's tools ------------------------------------------
start_preparation
host_tools
host_suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mirror=$(host_mirror "$host_suite" "${SELENARIUM_WOW64_MIRROR:-}")
mirror=${mirror:-http://deb.debian.org/debian}

# --- 1. the Debian 13 system with Wine 10 ------------------------------------------------------
if [ ! -f "$WOW64_BASE_MARK" ]; then
  announce "amd64 system" "making the Debian 13 system (debootstrap from $mirror)"
  need_room
  remove_safely "$WOW64_ROOT"
  mkdir -p "$WOW64_ROOT"
  : >"$LOGS/debootstrap.log"
  run debootstrap.log "debootstrap failed (cannot reach $mirror?)" \
    unshare --mount --propagation private -- \
    debootstrap --arch=amd64 --variant=minbase "$SUITE" "$WOW64_ROOT" "$mirror"
  run debootstrap.log "the new system does not run its own shell" in_root /bin/true
  rm -f "$WOW64_READY_MARK"
  touch "$WOW64_BASE_MARK"
fi

if [ "$(cat "$WOW64_READY_MARK" 2>/dev/null)" != "$PACKAGES" ]; then
  announce "Wine 10" "installing Wine 10 in the Debian 13 system"
  need_room
  rm -f "$WOW64_READY_MARK"
  remove_safely "$WOW64_TEMPLATE"
  host_apt_settings "$WOW64_ROOT/etc/apt/apt.conf.d/90selenarium-host"
  # This machine's clock may be past the date a release file gives.
  echo 'Acquire::Check-Valid-Until "false";' >"$WOW64_ROOT/etc/apt/apt.conf.d/91selenarium-dates"
  echo "deb $mirror $SUITE main" >"$WOW64_ROOT/etc/apt/sources.list"
  cp /etc/resolv.conf "$WOW64_ROOT/etc/resolv.conf" 2>/dev/null || true
  : >"$LOGS/packages.log"
  run packages.log "dpkg in the system cannot finish earlier work" in_root dpkg --configure -a
  apt_update packages.log in_root apt-get update
  # shellcheck disable=SC2086
  run packages.log "apt-get could not install Wine 10" \
    in_root apt-get install -y -q --no-install-recommends $PACKAGES
  run packages.log "apt-get clean failed" in_root apt-get clean
  run packages.log "Wine 10 does not start" in_root "$WOW64_LOADER" --version
  echo "$PACKAGES" >"$WOW64_READY_MARK"
fi

# --- 2. the 32-bit half: Wine's i386 Windows libraries of the installed version ---------------
wine_version=$(installed_version libwine)
[ -n "$wine_version" ] || { step="32-bit half"; fail "the system has no libwine (remove $WOW64_READY_MARK and run again)"; }
if [ "$(cat "$WOW64_I386_MARK" 2>/dev/null)" != "$wine_version" ]; then
  announce "32-bit half" "adding Wine's 32-bit Windows libraries (libwine:i386 $wine_version)"
  need_room
  rm -f "$WOW64_I386_MARK"
  remove_safely "$WOW64_TEMPLATE"
  : >"$LOGS/i386-libraries.log"
  # The i386 package is only fetched and unpacked, never installed: apt forgets the
  # architecture again afterwards.
  run i386-libraries.log "dpkg cannot add the i386 architecture" in_root dpkg --add-architecture i386
  apt_update i386-libraries.log in_root apt-get update
  run i386-libraries.log "the mirror has no libwine:i386 $wine_version" \
    in_root sh -c 'rm -rf /var/tmp/libwine-i386 && mkdir /var/tmp/libwine-i386 && cd /var/tmp/libwine-i386 &&
      apt-get download "libwine:i386=$1" && dpkg-deb -x libwine_*_i386.deb unpacked' sh "$wine_version"
  run i386-libraries.log "the i386 package has no Windows libraries" \
    in_root sh -c 'ls /var/tmp/libwine-i386/unpacked/usr/lib/i386-linux-gnu/wine/i386-windows/ntdll.dll &&
      cp -a /var/tmp/libwine-i386/unpacked/usr/lib/i386-linux-gnu/wine/i386-windows/. "$1/" &&
      rm -rf /var/tmp/libwine-i386' sh "$WOW64_I386_DLLS_INSIDE"
  run i386-libraries.log "dpkg cannot drop the i386 architecture" in_root dpkg --remove-architecture i386
  apt_update i386-libraries.log in_root apt-get update
  echo "$wine_version" >"$WOW64_I386_MARK"
fi

# --- 3. the template prefix ----------------------------------------------------------------------
if [ "$(cat "$WOW64_TEMPLATE/.ready" 2>/dev/null)" != "$wine_version" ]; then
  announce "template prefix" "making the template Wine prefix"
  new=$WOW64_TEMPLATE.new
  remove_safely "$new"
  : >"$LOGS/prefix.log"
  run prefix.log "wineboot failed" \
    in_root env WINEPREFIX="$WOW64_TEMPLATE_INSIDE.new" WINEARCH=win64 WINEDEBUG=-all \
      WINEDLLOVERRIDES="mscoree,mshtml=" sh -c "$WOW64_LOADER wineboot -i && $WOW64_SERVER -w"
  for f in system.reg user.reg drive_c/windows/system32/kernel32.dll drive_c/windows/syswow64/kernel32.dll; do
    [ -e "$new/$f" ] || fail "wineboot left no $f (log $LOGS/prefix.log)"
  done
  # A 32-bit program there runs under WOW64: it is an x86 process on an AMD64 system.
  architectures=$(in_root env WINEPREFIX="$WOW64_TEMPLATE_INSIDE.new" WINEDEBUG=-all sh -c \
    "$WOW64_LOADER 'C:\\windows\\syswow64\\cmd.exe' /c 'echo %PROCESSOR_ARCHITECTURE%/%PROCESSOR_ARCHITEW6432%'; $WOW64_SERVER -w" \
    2>>"$LOGS/prefix.log" | tr -d '\r' | tail -n 1)
  [ "$architectures" = x86/AMD64 ] \
    || fail "a 32-bit program does not run under WOW64 (it reports '$architectures', not x86/AMD64; log $LOGS/prefix.log)"
  echo "$wine_version" >"$new/.ready"
  # A template left without its mark would take the new one inside it.
  remove_safely "$WOW64_TEMPLATE"
  mv "$new" "$WOW64_TEMPLATE"
fi
