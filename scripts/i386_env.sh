# Where the i386 Wine that runs the shipped 32-bit programs lives: made by
# scripts/prepare_i386.sh, used through scripts/wine32. Source this file.
#   SELENARIUM_I386_CACHE   the machine-wide folder that holds it (default
#                           /var/cache/selenarium-i386), outside every work tree so that
#                           all of them and repeated runs share one copy
I386_CACHE=${SELENARIUM_I386_CACHE:-/var/cache/selenarium-i386}
# QEMU's user-mode emulator, unpacked from its Debian package.
I386_QEMU_DIR=$I386_CACHE/qemu
I386_QEMU=$I386_QEMU_DIR/usr/bin/qemu-i386
# The kernel hands i386 programs to the emulator under this name.
I386_BINFMT_NAME=selenarium-i386
# The i386 Debian system with the 32-bit Wine; the markers say how far it has been made.
I386_ROOT=$I386_CACHE/chroot
I386_BASE_MARK=$I386_ROOT/.selenarium-base
I386_READY_MARK=$I386_ROOT/.selenarium-ready
# The template Wine prefix every run copies, as the chroot sees it and as this machine does.
I386_TEMPLATE_INSIDE=/root/template-prefix
I386_TEMPLATE=$I386_ROOT$I386_TEMPLATE_INSIDE
