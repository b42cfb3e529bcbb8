#pragma once

#include <QStringList>

// The benchmarks' pictures: a photo-like corpus of 4000 x 3000 JPEGs with a camera's detail and
// file size (bench/make-corpus.sh), made once and kept under ~/.cache/vistamare-bench. Without
// ImageMagick it cannot be made; every benchmark then falls back on pictures of its own.
namespace BenchCorpus
{

// How many JPEGs the benchmarks use: $VISTAMARE_BENCH_PICTURES, else 200.
int defaultCount();
// The corpus of `count` JPEGs, made now when missing (a few minutes); empty when it cannot be.
QStringList jpegs(int count);
// The same JPEGs, each carrying a camera's 160 x 120 EXIF preview and the EXIF size and date
// (added once with exiftool); empty when they cannot be made.
QStringList jpegsWithPreviews(int count);

} // namespace BenchCorpus
