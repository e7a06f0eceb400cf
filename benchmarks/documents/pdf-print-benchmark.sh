#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# PDF print from the command line beside poppler-utils and netpbm doing the
# same work: 20 A4 pages of text to 760 × 1080 grey dots, then one bit per
# dot (`pdftoppm -gray -scale-to-x 760 -scale-to-y 1080` + `pgmtopbm
# -threshold`), timed side by side by hyperfine; the time to the first job
# file beside pdftoppm's first page file (range 1-20 of 100 pages); and the
# peak memory (/usr/bin/time -v) of printing pages 1-20 of a 20-page and of a
# 100-page document. Prints to the virtual printer, with the sample catalogue
# on a loopback port.
# Usage: benchmarks/documents/pdf-print-benchmark.sh BUILD_DIR [RUNS]
# Needs: hyperfine, poppler-utils, netpbm, python3, openssl (Debian packages).
set -euo pipefail

build=$(realpath "${1:?usage: pdf-print-benchmark.sh BUILD_DIR [RUNS]}")
runs=${2:-7}
source_dir=$(realpath "$(dirname "$0")/../..")
cli=$build/bin/ovrinta-cli
work=$(mktemp -d)
catalogue=
cleanup() {
  [ -n "$catalogue" ] && kill "$catalogue" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A4 pages of running text, a heading and a ruled box.
python3 - "$work" <<'PY'
import sys
def write(path, pages):
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None,
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    line = "The quick brown fox jumps over the lazy dog while the label printer waits; 0123456789."
    kids = []
    for page in range(pages):
        ops = ["BT /F1 20 Tf 56 772 Td (Section %d) Tj ET" % (page + 1)]
        ops += ["BT /F1 10 Tf 56 %d Td (%s) Tj ET" % (742 - row * 13, line) for row in range(52)]
        ops.append("56 22 483 30 re S")
        data = "\n".join(ops).encode()
        objects.append(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(data), data))
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] "
                       b"/Resources << /Font << /F1 3 0 R >> >> /Contents %d 0 R >>" % len(objects))
        kids.append(len(objects))
    objects[1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (
        b" ".join(b"%d 0 R" % kid for kid in kids), len(kids))
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    open(path, "wb").write(out)
write(sys.argv[1] + "/a4-20.pdf", 20)
write(sys.argv[1] + "/a4-100.pdf", 100)
PY

"$source_dir/services/catalogue/make-certificate.sh" "$work/certs/catalogue" >/dev/null 2>&1
"$build/bin/ovrinta-catalogue" --data "$source_dir/services/catalogue/sample-data" \
  --cert "$work/certs/catalogue.pem" --key "$work/certs/catalogue.key" --port 0 >"$work/catalogue.log" 2>&1 &
catalogue=$!
for _ in $(seq 100); do
  grep -q "Listening on" "$work/catalogue.log" && break
  sleep 0.05
done
port=$(sed -n 's|.*https://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$work/catalogue.log")
export OVRINTA_CATALOGUE_HOST=127.0.0.1:$port OVRINTA_CA_CERTS=$work/certs/catalogue.pem
export ZARVO_VIRTUAL_PRINTER=$work/jobs ZARVO_VIRTUAL_PRINTER_PID=57A0 # ZV-104
mkdir -p "$work/jobs"
print=(--model ZV-104 --width 95 --height 135) # 760 × 1080 dots

cat >"$work/poppler.sh" <<'SH'
#!/usr/bin/env bash
set -e
out=$(mktemp -d)
pdftoppm -gray -f "$2" -l "$3" -scale-to-x 760 -scale-to-y 1080 "$1" "$out/p"
for page in "$out"/p-*.pgm; do pgmtopbm -threshold "$page" >"${page%.pgm}.pbm"; done
rm -rf "$out"
SH
chmod +x "$work/poppler.sh"

echo "== 20 A4 pages to 760 x 1080 dots"
hyperfine -N --warmup 1 --runs "$runs" --prepare "find $work/jobs -type f -delete" \
  -n print-pdf "$cli print-pdf $work/a4-20.pdf --pages 1-20 ${print[*]}" \
  -n pdftoppm+pgmtopbm "$work/poppler.sh $work/a4-20.pdf 1 20"

echo "== time to the first page, pages 1-20 of 100"
python3 - "$cli" "$work" "$runs" "${print[@]}" <<'PY'
import glob, os, shutil, statistics, subprocess, sys, tempfile, time
cli, work, runs, options = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
pdf = work + "/a4-100.pdf"
def first(command, pattern, environment=None):
    start = time.monotonic()
    process = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    while not [f for f in glob.glob(pattern) if os.path.getsize(f) > 0]:
        if process.poll() is not None:
            return float("nan")
        time.sleep(0.002)
    elapsed = time.monotonic() - start
    process.wait()
    return elapsed
ours, theirs = [], []
for _ in range(runs):
    folder = tempfile.mkdtemp(dir=work)
    environment = dict(os.environ, ZARVO_VIRTUAL_PRINTER=folder)
    ours.append(first([cli, "print-pdf", pdf, "--pages", "1-20"] + options,
                      folder + "/job-0001.bin", environment))
    theirs.append(first(["pdftoppm", "-gray", "-f", "1", "-l", "20", "-scale-to-x", "760",
                         "-scale-to-y", "1080", pdf, folder + "/p"], folder + "/p-*.pgm"))
    shutil.rmtree(folder)
a, b = statistics.median(ours), statistics.median(theirs)
print("first job file %.0f ms, pdftoppm's first page file %.0f ms: %.2fx (medians of %d)"
      % (a * 1000, b * 1000, a / b, runs))
PY

echo "== peak memory, pages 1-20"
for pages in 20 100; do
  find "$work/jobs" -type f -delete
  peak=$(/usr/bin/time -v "$cli" print-pdf "$work/a4-$pages.pdf" --pages 1-20 "${print[@]}" 2>&1 >/dev/null |
    sed -n 's/.*Maximum resident set size (kbytes): //p')
  echo "$pages-page document: $((peak / 1024)) MiB"
done
