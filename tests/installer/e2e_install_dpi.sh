#!/usr/bin/env bash
# The setup dialog at 144 DPI: it grows with its font, and the picture and the welcome text
# grow with it, so the picture fills the place laid out for it and the welcome text is
# not smaller than the dialog's body text.
set -u
. "$SELENARIUM_SOURCE_DIR/tests/installer/setup_e2e_lib.sh"
setup_e2e_start
W=$SETUP_WORK
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null

run_setup
drive dialog 1014 60 rect 0 "$(winpath "$W/client.rect")" rect 1019 "$(winpath "$W/picture.rect")" \
      rect 1015 "$(winpath "$W/label.rect")" rect 1016 "$(winpath "$W/version.rect")" || exit 1
read -r cl ct cr cb <"$W/client.rect"
read -r pl pt pr pb <"$W/picture.rect"
read -r ll lt lr lb <"$W/label.rect"
read -r vl vt vr vb <"$W/version.rect"
# The picture and the welcome text beside it, painted.
settled_screenshot "$W/dpi.png" "$((cr - pl + 4))x$((vb - pt + 4))+$((pl - 4))+$((pt - 4))"
setup_e2e_log "client $((cr - cl))x$((cb - ct)), picture $((pr - pl))x$((pb - pt)) at 144 DPI"
# The dialog is 290 units wide, 435 pixels at 96 DPI.
check "the dialog grew with the DPI" test $((cr - cl)) -ge 600

# bbox IMAGE GEOMETRY: "width height" of what differs from the crop's corners.
bbox() { convert "$1" -crop "$2" +repage "${@:3}" -trim -format '%w %h' info:; }
# The picture control keeps the 60 of 290 units laid out for it, and the bitmap fills it.
check "picture keeps its share of the dialog" \
  awk -v p=$((pr - pl)) -v c=$((cr - cl)) 'BEGIN { exit !(p >= c * 60 / 290 * 0.95) }'
read -r bw bh < <(bbox "$W/dpi.png" "$((pr - pl + 8))x$((pb - pt + 8))+$((pl - 4))+$((pt - 4))" -fuzz 12%)
setup_e2e_log "picture drawn ${bw}x${bh}"
check "the bitmap fills the picture's width" test "$bw" -ge $(((pr - pl) * 95 / 100))
check "the bitmap fills the picture's height" test "$bh" -ge $(((pb - pt) * 95 / 100))

# Text heights: the dark rows of the welcome text (beside the picture, from its middle down
# to the version line) and of the folder prompt.
ink() { bbox "$W/dpi.png" "$1" -colorspace Gray -threshold 50%; }
read -r _ welcome_h < <(ink "$((cr - pr - 3))x$((vt - (pt + pb) / 2))+$((pr + 3))+$(((pt + pb) / 2))")
read -r _ body_h < <(ink "$((lr - ll))x$((lb - lt))+$ll+$lt")
setup_e2e_log "welcome text ${welcome_h} px high, body text ${body_h} px"
check "welcome text not smaller than the body text" test "$welcome_h" -ge "$body_h"
drive dialog 1014 10 click 2 message "$(winpath "$W/question.txt")" 1 30
setup_e2e_finish
