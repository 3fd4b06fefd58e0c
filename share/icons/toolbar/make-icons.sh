#!/usr/bin/env bash
# Draws the 32 x 32 toolbar icons with ImageMagick. Run from this folder; the PNGs are committed.
set -euo pipefail
cd "$(dirname "$0")"
base=(-size 32x32 xc:none -strokewidth 1.5)
ink='#2b3a4a'

convert "${base[@]}" \
    -fill '#f0c050' -stroke "$ink" -draw 'path "M3,9 L12,9 L14,12 L28,12 L28,26 L3,26 Z"' \
    -fill '#f7d980' -draw 'path "M3,26 L7,15 L31,15 L28,26 Z"' open.png

convert "${base[@]}" \
    -fill '#3d6fb6' -stroke "$ink" -draw 'roundrectangle 4,4 28,28 2,2' \
    -fill '#ffffff' -stroke none -draw 'rectangle 9,5 23,13' \
    -fill '#cfd8e3' -draw 'rectangle 8,18 24,27' \
    -fill "$ink" -draw 'rectangle 19,6 21,12' save.png

convert "${base[@]}" \
    -fill '#dfe8f2' -stroke "$ink" -draw 'roundrectangle 2,7 13,25 2,2' \
    -draw 'roundrectangle 19,7 30,25 2,2' \
    -stroke '#2e8b57' -strokewidth 2.5 -fill none -draw 'line 13,13 19,13' -draw 'line 13,19 19,19' \
    -fill '#2e8b57' -stroke none -draw 'polygon 17,10 21,13 17,16' -draw 'polygon 15,16 11,19 15,22' \
    connection.png

convert "${base[@]}" \
    -fill '#dfe8f2' -stroke "$ink" -draw 'roundrectangle 17,6 30,26 2,2' \
    -fill '#8fa7c0' -draw 'rectangle 20,10 27,14' \
    -fill '#2e8b57' -stroke none -draw 'polygon 2,13 10,13 10,8 17,16 10,24 10,19 2,19' \
    send.png
# Receive: the same device and arrow, mirrored (the data leaves the device).
convert send.png -flop receive.png

convert "${base[@]}" \
    -fill '#dfe8f2' -stroke "$ink" -draw 'roundrectangle 19,6 30,26 2,2' \
    -fill '#8fa7c0' -draw 'rectangle 21,10 28,14' \
    -fill '#2e8b57' -stroke none -draw 'polygon 1,8 10,8 10,4 17,10 10,16 10,12 1,12' \
    -draw 'polygon 1,20 10,20 10,16 17,22 10,28 10,24 1,24' \
    send-all.png

convert "${base[@]}" \
    -fill "$ink" -stroke none -draw 'polygon 3,3 3,20 7,16 10,23 13,22 10,15 15,15' \
    -fill '#3d6fb6' -draw 'circle 23,17 23,7' \
    -fill '#ffffff' -font DejaVu-Sans-Bold -pointsize 15 -gravity NorthWest -annotate +18+7 '?' \
    context-help.png

convert "${base[@]}" \
    -fill '#3d6fb6' -stroke "$ink" -draw 'circle 16,16 16,3' \
    -fill '#ffffff' -stroke none -draw 'circle 16,10 16,8' -draw 'roundrectangle 14,14 18,25 1,1' \
    about.png

# Undo and redo: a curved arrow to the left and its mirror image.
convert "${base[@]}" \
    -fill none -stroke '#3d6fb6' -strokewidth 3.5 -draw 'path "M9,13 C16,6 28,9 27,20 C26,25 22,27 18,27"' \
    -fill '#3d6fb6' -stroke "$ink" -strokewidth 1 -draw 'polygon 2,12 13,6 12,19' \
    undo.png
convert undo.png -flop redo.png
