# Sourced by the archive benchmarks: make_photo_set BUILD SET COUNT fills SET/files with
# COUNT photographs photo001.jpg... of 2000 x 1500 (3 MP) at quality 90: real photographs
# where the desktop backgrounds are installed, a synthetic one otherwise.
make_photo_set() {
  local build=$1 set=$2 count=$3
  mkdir -p "$set/src" "$set/files"
  local photos sources i n
  mapfile -t photos < <(find /usr/share/backgrounds -name '*.jpg' -size +200k 2>/dev/null | sort | head -n 8)
  if [ ${#photos[@]} -eq 0 ]; then
    "$build/bench/make_photo" "$set/src/photo.ppm" 2000 1500
    cjpeg -quality 90 "$set/src/photo.ppm" > "$set/src/photo0.jpg"
    rm "$set/src/photo.ppm"
  else
    i=0
    for p in "${photos[@]}"; do
      vipsthumbnail "$p" --size '2000x1500!' -o "$set/src/photo$i.jpg[Q=90]"
      i=$((i + 1))
    done
  fi
  mapfile -t sources < <(ls "$set"/src/*.jpg)
  for n in $(seq -w 1 "$count"); do
    cp "${sources[$((10#$n % ${#sources[@]}))]}" "$set/files/photo$n.jpg"
  done
}
