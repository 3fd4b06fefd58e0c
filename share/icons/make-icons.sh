#!/usr/bin/env bash
# Draws the program's icons with ImageMagick. The PNG files are kept in the repository;
# run this again only to change them.
#   154 closed folder, 155 open folder, 156 page, 157 marked page (navigation tree)
#   143 single destination, 139 group of destinations (lists)
#   128 the application (a fax device), at 16, 32, 48 and 64 pixels
set -euo pipefail
cd "$(dirname "$0")"

small() { # name, then drawing options
    local name=$1
    shift
    convert -size 16x16 xc:none +antialias "$@" -strip "PNG32:$name.png"
}

small 154 \
    -fill '#d9a43a' -stroke '#8a6212' -draw 'rectangle 1,3 6,5' \
    -fill '#f6cd5c' -stroke '#8a6212' -draw 'rectangle 1,5 14,13' \
    -stroke '#fbe7a8' -draw 'line 2,6 13,6'

small 155 \
    -fill '#d9a43a' -stroke '#8a6212' -draw 'rectangle 1,3 6,5' \
    -fill '#d9a43a' -stroke '#8a6212' -draw 'rectangle 1,5 13,13' \
    -fill '#f6cd5c' -stroke '#8a6212' -draw 'polygon 4,8 15,8 13,13 1,13' \
    -stroke '#fbe7a8' -draw 'line 5,9 13,9'

page() { # name, line colour, fold colour
    small "$1" \
        -fill white -stroke '#6b6b6b' -draw 'polygon 3,1 10,1 13,4 13,14 3,14' \
        -fill "$3" -stroke '#6b6b6b' -draw 'polygon 10,1 10,4 13,4' \
        -stroke "$2" -draw 'line 5,6 11,6' -draw 'line 5,8 11,8' -draw 'line 5,10 11,10' \
        -draw 'line 5,12 9,12'
}
page 156 '#a0a8b4' '#e4e4e4'
page 157 '#2f6fc0' '#7fb0ea'

person() { # array name, x offset, body colour, outline colour
    local -n out=$1
    local x=$2
    out+=(-fill "$3" -stroke "$4"
        -draw "ellipse $((x + 4)),4 2.5,2.5 0,360"
        -draw "roundrectangle $((x + 0)),8 $((x + 8)),14 2,2")
}
one=()
person one 3 '#4a86d0' '#1f4f8a'
convert -size 16x16 xc:none -antialias "${one[@]}" -strip PNG32:143.png
group=()
person group 6 '#7fb46a' '#3c6e2a'
person group 0 '#4a86d0' '#1f4f8a'
convert -size 16x16 xc:none -antialias "${group[@]}" -strip PNG32:139.png

# The application: a fax device with a sheet coming out of it.
convert -size 64x64 xc:none -antialias \
    -fill white -stroke '#6b6b6b' -strokewidth 2 -draw 'rectangle 17,4 47,30' \
    -stroke '#9aa6b6' -draw 'line 22,11 42,11' -draw 'line 22,17 42,17' -draw 'line 22,23 36,23' \
    -fill '#3b6ea5' -stroke '#1f3f66' -draw 'roundrectangle 5,26 59,59 7,7' \
    -fill '#1f3f66' -stroke none -draw 'rectangle 14,27 50,31' \
    -fill '#c9e6b8' -stroke '#1f3f66' -strokewidth 1.5 -draw 'rectangle 11,37 31,47' \
    -fill white -stroke none \
    -draw 'circle 38,38 40,38' -draw 'circle 45,38 47,38' -draw 'circle 52,38 54,38' \
    -draw 'circle 38,45 40,45' -draw 'circle 45,45 47,45' -draw 'circle 52,45 54,45' \
    -draw 'circle 38,52 40,52' -draw 'circle 45,52 47,52' -draw 'circle 52,52 54,52' \
    -strip PNG32:128-64.png
for size in 48 32 16; do
    convert 128-64.png -filter Lanczos -resize ${size}x${size} -strip PNG32:128-$size.png
done
