# What the figure scripts that compare the printing of two texts share; they
# source it (bench/run runs only the *.sh). $build names the benchmark build
# and $work a folder with config/ for the PDF printer and its pdf/ folder.

# The built-in PDF printer as the default printer, writing into $work/pdf,
# and a 10-point font.
use_pdf_printer() {
  printf '[windows]\ndevice=PDF Printer,PDF,PDF:\n\n[PDF Printer,PDF:]\nfolder=%s\n' "$work/pdf" \
    >"$work/config/korvanel/system.ini"
  printf '[Korvanel]\nheight=10\n' >"$work/config/korvanel/KORVANEL.INI"
}

# Seconds of one whole `korvanel --print` of a file, as print.sh times it.
print_seconds() {
  local out s
  out=$(XDG_CONFIG_HOME=$work/config HOME=$work \
    python3 "$(dirname "${BASH_SOURCE[0]}")/measure.py" "$build/korvanel" --print "$1") || true
  read -r s _ <<<"$out"
  if [ -z "$s" ] || ! ls "$work"/pdf/*.pdf >/dev/null 2>&1; then
    echo "$(basename "$0"): printing $1 gave no figures or no PDF" >&2
    exit 1
  fi
  rm -f "$work"/pdf/*.pdf
  echo "$s"
}

# "NAME R": the time per byte of the first text over that of the second.
# Usage: per_byte_ratio NAME SECONDS FILE SECONDS FILE
per_byte_ratio() {
  awk -v name="$1" -v a="$2" -v ab="$(stat -c %s "$3")" -v b="$4" -v bb="$(stat -c %s "$5")" \
    'BEGIN { printf "%s %.3f\n", name, (a / ab) / (b / bb) }'
}
