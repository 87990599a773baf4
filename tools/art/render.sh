#!/bin/sh
# Renders one SVG of data/art at a given size into a PAM file for artgen
# (and keeps the PNG beside it): render.sh IN.svg WIDTH HEIGHT OUT.pam
set -e
png="${4%.pam}.png"
rsvg-convert -w "$2" -h "$3" "$1" -o "$png"
convert "$png" -depth 8 "PAM:$4"
