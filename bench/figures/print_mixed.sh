#!/usr/bin/env bash
# Mixed-script print figures: the whole Print job for a 20,000-line text of
# Arabic, Hebrew, Devanagari, Chinese, Greek and Latin lines through the
# built-in PDF printer (print_mixed_s), and its time per megabyte over that
# of a Latin text printed the same way in the same run (print_mixed_vs_latin).
set -euo pipefail
build=${BENCH_BUILD:?BENCH_BUILD names the benchmark build}
work=${BENCH_WORK:?BENCH_WORK names a scratch folder}/print_mixed
rm -rf "$work"
mkdir -p "$work/config/korvanel" "$work/pdf"

# Lines of 4 to 10 words from one script each, the same text on every run.
make_text() {
  awk -v mixed="$1" 'BEGIN {
    srand(11)
    s[1] = "the of and to in is was for on that with as by at from it an be this are or"
    s[2] = "مرحبا بالعالم الجميل كتاب مدرسة السلام عليكم لا إله إلا الله والعربية جميلة"
    s[3] = "שלום עולם יפה ספר בית ספר מים אור ארץ ירושלים תודה רבה בוקר טוב"
    s[4] = "नमस्ते दुनिया क्षत्रिय हिन्दी भाषा किताब विद्यालय पानी प्रकाश धन्यवाद"
    s[5] = "你好 世界 中文 书本 学校 水 光 大地 谢谢 早上好 朋友 天空"
    s[6] = "Καλημέρα κόσμε βιβλίο σχολείο νερό φως γη ευχαριστώ φίλος ουρανός"
    for (i = 1; i <= 20000; i++) {
      k = mixed ? 1 + (i % 6) : 1
      n = split(s[k], w, " ")
      m = 4 + int(rand() * 7); line = ""
      for (j = 0; j < m; j++) line = line w[1 + int(rand() * n)] " "
      print line
    }
  }'
}
make_text 1 >"$work/mixed.txt"
make_text 0 >"$work/latin.txt"

# The PDF printer and a 10-point font, the seconds of a whole print, and the
# ratio of two per byte.
source "$(dirname "$0")/print_seconds.bash"
use_pdf_printer
mixed_s=$(print_seconds "$work/mixed.txt")
latin_s=$(print_seconds "$work/latin.txt")

echo "print_mixed_s $mixed_s"
per_byte_ratio print_mixed_vs_latin "$mixed_s" "$work/mixed.txt" "$latin_s" "$work/latin.txt"
