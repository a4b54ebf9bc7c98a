# Where the WOW64 Wine lives: a 64-bit Wine 10 (Debian 13) that runs 32-bit Windows
# programs the way 64-bit Windows does, in Wine's own WoW64 mode. Made by
# scripts/prepare_wow64.sh, used through scripts/wine_wow64. Source this file.
#   SELENARIUM_WOW64_CACHE   the machine-wide folder that holds it (default
#                            /var/cache/selenarium-wow64), outside every work tree so that
#                            all of them and repeated runs share one copy
WOW64_CACHE=${SELENARIUM_WOW64_CACHE:-/var/cache/selenarium-wow64}
# The amd64 Debian system with Wine; the markers say how far it has been made.
WOW64_ROOT=$WOW64_CACHE/chroot
WOW64_BASE_MARK=$WOW64_ROOT/.selenarium-base
WOW64_READY_MARK=$WOW64_ROOT/.selenarium-ready
# Wine's 32-bit Windows half (its i386 PE libraries), and its mark.
WOW64_I386_DLLS_INSIDE=/usr/lib/x86_64-linux-gnu/wine/i386-windows
WOW64_I386_MARK=$WOW64_ROOT$WOW64_I386_DLLS_INSIDE/.selenarium-ready
# The template Wine prefix every run copies, as the chroot sees it and as this machine does.
WOW64_TEMPLATE_INSIDE=/root/template-prefix
WOW64_TEMPLATE=$WOW64_ROOT$WOW64_TEMPLATE_INSIDE
# The Wine programs inside.
WOW64_LOADER=/usr/lib/wine/wine64
WOW64_SERVER=/usr/lib/wine/wineserver64
