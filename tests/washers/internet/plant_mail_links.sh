#!/bin/sh
# Wine cannot create folder links from the Windows side, but it shows Unix
# symbolic links to folders as reparse points. This plants a mail store that
# is a link to a folder holding mail, beside a store of its own, then runs the
# mail link tests on them:
#   plant_mail_links.sh FARM EMULATOR TEST_EXE [ARGS...]
set -e
farm=$1
shift
rm -rf "$farm"
mkdir -p "$farm/target" "$farm/stores/own"
printf precious > "$farm/target/Inbox.dbx"
printf precious > "$farm/target/cleanup.log"
printf own > "$farm/stores/own/Inbox.dbx"
printf own > "$farm/stores/own/cleanup.log"
ln -s ../target "$farm/stores/linked"
status=0
PURLEX_MAIL_LINKS=1 "$@" || status=$?
rm -rf "$farm"
exit $status
