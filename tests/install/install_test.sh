#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under /usr and checks what the desktop will
# read: exactly the expected files, a desktop entry and metainfo their validators accept,
# icons of the sizes their folders name, manual pages that render without a warning and
# document every command the programs have.
#   install_test.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
BUILD=$1
SOURCE=$2
APP_ID=$3
DEST=$(mktemp -d)
trap 'rm -rf "$DEST"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$DEST" cmake --install "$BUILD" --prefix /usr >/dev/null

expected=$( {
  grep -v '^#' "$SOURCE/tests/install/expected-files.txt" | sed "s/@APP_ID@/$APP_ID/g"
  (cd "$SOURCE/help" && find . -type f | sed 's|^\./|usr/share/korimo/help/|')
} | sort)
actual=$(cd "$DEST" && find . ! -type d | sed 's|^\./||' | sort)
diff -u <(echo "$expected") <(echo "$actual") || fail "the installed files differ (- expected, + installed)"

desktop="$DEST/usr/share/applications/$APP_ID.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
grep -qx 'Exec=korimo %f' "$desktop" || fail "the desktop entry does not start 'korimo %f'"
grep -qx "Icon=$APP_ID" "$desktop" || fail "the desktop entry does not name the installed icon"
appstreamcli validate --no-net "$DEST/usr/share/metainfo/$APP_ID.metainfo.xml" >/dev/null \
  || fail "appstreamcli rejects the metainfo"

for png in "$DEST"/usr/share/icons/hicolor/*x*/apps/"$APP_ID.png"; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  dims=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png")
  [ "$dims" = "$size" ] || fail "$png is $dims"
done

for page in "$DEST"/usr/share/man/man1/*.1.gz; do
  warnings=$(zcat "$page" | groff -k -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  zcat "$page" | grep -q '^\.SH OPTIONS\|^\.SH COMMANDS' || fail "$(basename "$page") lists no options"
done
python3 "$SOURCE/tools/make_manpage.py" --program "$DEST/usr/bin/korimo-cli" \
  --readme "$SOURCE/README.md" --section korimo-cli --commands --check \
  || fail "README.md and korimo-cli --help disagree on the commands"
echo "install tree: $(echo "$actual" | wc -l) files, all as expected"
