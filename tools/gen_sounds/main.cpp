// gen_sounds: renders the game's music and sound effects into a game folder.
//   gen_sounds <game folder> [--soundfont FILE] [--report] [--only STEM]
// Writes <game folder>/sound/BGM_ogg/*.ogg and <game folder>/sound/SE/*.ogg and nothing
// else. --report decodes what was written and prints levels and loop seams; --only renders
// just the track of that file stem (no effects), for working on one piece. --notes prints each
// song's form and clashes and renders nothing.
#include <fluidsynth.h>
#include <sys/resource.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "effects.h"
#include "loudness.h"
#include "master.h"
#include "music.h"
#include "notation.h"
#include "ogg_out.h"

namespace {

constexpr float kMusicQuality = 0.35f;
constexpr float kEffectQuality = 0.4f;
constexpr int kSerialBase = 0x0571E100;

struct Written {
  std::string path;
  long long loopStart = -1;  // music only; 0 for a song that loops whole
};

std::mutex outputMutex;
std::vector<Written> written;
std::atomic<bool> failed{false};

void Record(const std::string& path, long long loopStart) {
  std::lock_guard<std::mutex> lock(outputMutex);
  written.push_back({path, loopStart});
}

void Complain(const std::string& what) {
  std::lock_guard<std::mutex> lock(outputMutex);
  std::fprintf(stderr, "gen_sounds: %s\n", what.c_str());
  failed = true;
}

bool Decode(const std::string& path, std::vector<float>* pcm) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return false;
  pcm->clear();
  for (;;) {
    float** data = nullptr;
    int bitstream = 0;
    long n = ov_read_float(&vf, &data, 4096, &bitstream);
    if (n <= 0) break;
    for (long i = 0; i < n; ++i) {
      pcm->push_back(data[0][i]);
      pcm->push_back(data[1][i]);
    }
  }
  ov_clear(&vf);
  return true;
}

// What a track must measure, over its loop unless said otherwise.
constexpr double kTargetLufs = -16.0;
constexpr double kLufsTolerance = 1.0;
constexpr double kMaxTruePeakDb = -1.5;
constexpr double kMinCorrelation = 0.3;
constexpr double kMaxMonoLoss = 2.0;        // LU
constexpr double kMaxSeamDifference = 0.5;  // dB, short-term loudness after the loop point
constexpr double kMaxHeadDrop = 6.0;        // LU, first seconds of a track that loops whole
constexpr double kHeadSeconds = 4.0;
constexpr double kMaxFirstSampleDb = -40.0;
constexpr double kMaxForeignTail = -20.0;   // LU, the end that rings on into the head
constexpr double kMaxHeadTail = -12.0;      // dB, the end's tail in the head of a loop from the start
constexpr double kMaxEdgeDip = 12.0;        // dB, a 50 ms window at the loop's ends below its median
constexpr double kMinStageLoop = 100.0, kMinBossLoop = 80.0;  // seconds

struct Figures {
  double lufs, truePeak, correlation, monoLoss, bassCorrelation, bright;
  double seamShortTerm, seamMomentary, seamStep, head, firstSample, tail, loopSeconds, edgeDip;
};

// Processor time of the calling thread: what a track costs, however busy the machine is.
double ThreadSeconds() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

const float* Frame(const std::vector<float>& pcm, long long i) { return pcm.data() + 2 * i; }

std::vector<float> Slice(const std::vector<float>& pcm, long long from, long long to) {
  return std::vector<float>(pcm.begin() + 2 * from, pcm.begin() + 2 * to);
}

double LargestDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double worst = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) worst = std::max(worst, std::fabs(a[i] - b[i]));
  return worst;
}

double LargestStep(const std::vector<float>& pcm, size_t from, size_t to) {
  double worst = 0;
  for (size_t i = std::max<size_t>(from, 1); i < to; ++i) {
    for (int c = 0; c < 2; ++c) {
      worst = std::max(worst, std::fabs(static_cast<double>(pcm[2 * i + c]) - pcm[2 * i - 2 + c]));
    }
  }
  return worst;
}

double WindowDb(const std::vector<float>& pcm, long long from, long long frames) {
  double energy = 0;
  for (long long i = 2 * from; i < 2 * (from + frames); ++i) {
    energy += static_cast<double>(pcm[static_cast<size_t>(i)]) * pcm[static_cast<size_t>(i)];
  }
  return 10.0 * std::log10(std::max(1e-20, energy / static_cast<double>(2 * frames)));
}

// A hole where the loop comes round: the quietest 50 ms of the loop's first and last second
// against the loop's median 50 ms, in dB.
double EdgeDip(const std::vector<float>& pcm, long long loop, int rate) {
  const long long frames = static_cast<long long>(pcm.size() / 2);
  const long long window = rate / 20;
  std::vector<double> levels;
  for (long long at = loop; at + window <= frames; at += window) levels.push_back(WindowDb(pcm, at, window));
  if (levels.empty()) return 0;
  std::vector<double> sorted = levels;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
  const double median = sorted[sorted.size() / 2];
  double quietest = 0;
  for (long long k = 0; k < rate / window; ++k) {
    quietest = std::min({quietest, WindowDb(pcm, loop + k * window, window) - median,
                         WindowDb(pcm, frames - (k + 1) * window, window) - median});
  }
  return quietest;
}

// Measures the decoded file against what the render says it should sound like.
Figures Measure(const std::vector<float>& file, const gen::RenderedSong& rendered,
                const std::vector<float>& gains) {
  constexpr int rate = gen::kSampleRate;
  const long long frames = static_cast<long long>(file.size() / 2);
  const long long loop = rendered.loopStart;
  const size_t body = static_cast<size_t>(frames - loop);
  Figures f{};
  f.loopSeconds = static_cast<double>(body) / rate;
  f.lufs = gen::IntegratedLoudness(Frame(file, loop), body, rate);
  f.truePeak = gen::TruePeakDb(file.data(), static_cast<size_t>(frames));
  f.correlation = gen::Correlation(Frame(file, loop), body);
  f.monoLoss = gen::MonoLoss(Frame(file, loop), body, rate);
  f.bassCorrelation = gen::CorrelationBelow(Frame(file, loop), body, rate, 150);
  f.bright = gen::EnergyAbove(Frame(file, loop), body, rate, 2000);
  // Across the seam: the file's end, then its loop start, against the render running on.
  const long long seam = std::llround(gen::kSeamSeconds * rate);
  std::vector<float> played = Slice(file, frames - seam, frames);
  std::vector<float> head = Slice(file, loop, loop + seam);
  played.insert(played.end(), head.begin(), head.end());
  // The reference takes the gain the file has at the same place in the loop.
  std::vector<float> reference = rendered.acrossSeam;
  const size_t n = played.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    long long at = i < static_cast<size_t>(seam) ? frames - seam + static_cast<long long>(i)
                                                 : loop + static_cast<long long>(i) - seam;
    reference[2 * i] *= gains[static_cast<size_t>(at)];
    reference[2 * i + 1] *= gains[static_cast<size_t>(at)];
  }
  f.seamShortTerm = LargestDifference(gen::WindowLoudness(played.data(), n, rate, 3.0, 0.1),
                                      gen::WindowLoudness(reference.data(), n, rate, 3.0, 0.1));
  f.seamMomentary = LargestDifference(gen::WindowLoudness(played.data(), n, rate, 0.4, 0.1),
                                      gen::WindowLoudness(reference.data(), n, rate, 0.4, 0.1));
  // The step from the last frame into the loop start against the steps the music makes.
  const size_t at = static_cast<size_t>(seam);
  f.seamStep = LargestStep(played, at, at + 1) / std::max(1e-9, LargestStep(reference, 1, n));
  f.head = gen::PlainLoudness(file.data(), static_cast<size_t>(kHeadSeconds * rate), rate) - f.lufs;
  f.firstSample = gen::Db(std::max(std::fabs(file[0]), std::fabs(file[1])));
  // What rings on from the end into the head: the loop's last fifth of a second.
  const size_t last = rate / 5;
  f.tail = gen::PlainLoudness(Frame(file, frames - static_cast<long long>(last)), last, rate) - f.lufs;
  f.edgeDip = EdgeDip(file, loop, rate);
  return f;
}

// Renders, masters to the loudness target under the true-peak ceiling (measuring the
// encoded file, as the encoder moves peaks a little), writes and checks one song.
void MakeSong(const gen::Song& song, int serial, const std::string& folder, const char* soundfont) {
  const double started = ThreadSeconds();
  gen::RenderedSong rendered = gen::RenderSong(song, soundfont);
  const double renderedAt = ThreadSeconds();
  for (const std::string& fault : rendered.faults) Complain(std::string(song.file) + ": " + fault);
  if (rendered.pcm.empty()) {
    Complain(std::string("cannot render ") + song.file);
    return;
  }
  constexpr int rate = gen::kSampleRate;
  const long long loop = rendered.loopStart;
  if (loop < 0 || loop >= static_cast<long long>(rendered.pcm.size() / 2)) {
    Complain(std::string(song.file) + ": the loop has no frames");
    return;
  }
  const size_t body = rendered.pcm.size() / 2 - static_cast<size_t>(loop);
  const double raw = gen::IntegratedLoudness(Frame(rendered.pcm, loop), body, rate);
  double gain = std::pow(10.0, (kTargetLufs - raw) / 20.0);
  double ceiling = kMaxTruePeakDb - 0.7;
  const long long loopTag = song.loopStartMs >= 0 ? loop : -1;
  const std::string path = folder + "/" + song.file + ".ogg";
  std::vector<unsigned char> bytes;
  std::vector<float> decoded, gains;
  for (int attempt = 0; attempt < 6; ++attempt) {
    std::vector<float> mastered = rendered.pcm;
    gains = gen::MasterTrack(mastered, loop, gain, ceiling);
    double lufs = gen::IntegratedLoudness(Frame(mastered, loop), body, rate);
    if (std::fabs(lufs - kTargetLufs) > 0.2) {
      gain *= std::pow(10.0, (kTargetLufs - lufs) / 20.0);  // limiting took some loudness
      continue;
    }
    bytes = gen::EncodeOgg(mastered, kMusicQuality, serial, loopTag);
    if (bytes.empty() || !gen::WriteAtomic(path, bytes) || !Decode(path, &decoded) ||
        decoded.size() != mastered.size()) {
      Complain("cannot write " + path);
      return;
    }
    double peak = gen::TruePeakDb(decoded.data(), decoded.size() / 2);
    if (peak <= kMaxTruePeakDb - 0.1) break;
    ceiling -= peak - (kMaxTruePeakDb - 0.1) + 0.1;
  }
  if (decoded.empty()) {
    Complain(std::string("cannot master ") + song.file);
    return;
  }
  Record(path, loop);
  Figures f = Measure(decoded, rendered, gains);
  const double renderSeconds = renderedAt - started;
  const double masterSeconds = ThreadSeconds() - renderedAt;
  const bool wholeLoop = song.loopStartMs < 0;
  const bool boss = song.role == gen::Role::kBoss;
  std::string faults;
  auto check = [&](bool ok, const char* what) {
    if (!ok) faults += std::string(faults.empty() ? "" : ", ") + what;
  };
  check(rendered.faults.empty(), "notes");
  check(std::fabs(f.lufs - kTargetLufs) <= kLufsTolerance, "loudness");
  check(f.truePeak <= kMaxTruePeakDb, "true peak");
  check(f.correlation >= kMinCorrelation, "correlation");
  check(f.monoLoss <= kMaxMonoLoss, "mono loss");
  check(f.seamShortTerm <= kMaxSeamDifference, "seam level");
  check(f.seamStep <= 1.0, "seam click");
  if (song.role == gen::Role::kStage) check(f.loopSeconds >= kMinStageLoop, "loop length");
  if (boss) check(f.loopSeconds >= kMinBossLoop, "loop length");
  if (song.role != gen::Role::kOther) check(rendered.sections >= 3, "sections");

  // The title and the ending may breathe where they loop; the game's tracks keep driving.
  const bool drives = song.role != gen::Role::kOther;
  if (drives) check(f.edgeDip >= -kMaxEdgeDip, "hole at the loop");
  // A loop from the start that drives into its first bar carries the end's tail in its
  // head by design (under the downbeat); the head-tail figure bounds that instead.
  if (!(wholeLoop && drives)) check(f.firstSample <= kMaxFirstSampleDb, "first sample");
  if (wholeLoop) {
    check(f.head >= -kMaxHeadDrop, "quiet head");
    if (drives) check(rendered.headTailDb <= kMaxHeadTail, "tail at the head");
    else check(f.tail <= kMaxForeignTail, "tail at the head");
  }
  const std::string tail = !wholeLoop ? "-"
                           : drives   ? std::to_string(std::lround(rendered.headTailDb)) + " dB"
                                      : std::to_string(std::lround(f.tail)) + " LU";
  const std::string verdict = faults.empty() ? "ok" : "FAILS: " + faults;
  std::lock_guard<std::mutex> lock(outputMutex);
  std::printf("%-22s loop %6.1f s %d sect  %6.2f LUFS %6.2f dBTP  corr %.2f  mono %.2f LU  bass %.2f  "
              ">2k %4.1f%%  seam %.2f/%.2f dB step %.2f passes %.0f dB  head %+5.1f LU  s0 %6.1f dB  tail %s  "
              "edge %+5.1f dB  cpu %.0f+%.0f s  %s\n",
              song.file, f.loopSeconds, rendered.sections, f.lufs, f.truePeak, f.correlation, f.monoLoss,
              f.bassCorrelation, 100 * f.bright, f.seamShortTerm, f.seamMomentary, f.seamStep,
              rendered.passDifferenceDb, f.head, f.firstSample, tail.c_str(), f.edgeDip, renderSeconds, masterSeconds,
              verdict.c_str());
  std::fflush(stdout);
  if (!faults.empty()) failed = true;
}

void MakeEffects(const std::string& folder) {
  int serial = kSerialBase + 100;
  for (const gen::Effect& effect : gen::AllEffects()) {
    std::string problem = gen::MasteringProblem(effect);
    if (!problem.empty()) Complain(problem);
    std::vector<unsigned char> bytes = gen::EncodeOgg(effect.stereo, kEffectQuality, serial++, -1);
    std::string path = folder + "/" + effect.name + ".ogg";
    if (bytes.empty() || !gen::WriteAtomic(path, bytes)) {
      Complain("cannot write " + path);
      continue;
    }
    Record(path, -1);
  }
}

// Decodes a written file and prints its length, levels and (music) the loop seam: the
// step from the last sample to the loop start against the file's own sample steps.
void Report(const Written& file) {
  std::vector<float> pcm;
  if (!Decode(file.path, &pcm)) {
    std::printf("%-40s cannot decode\n", file.path.c_str());
    return;
  }
  size_t frames = pcm.size() / 2;
  double peak = 0, energy = 0;
  for (float x : pcm) {
    peak = std::max(peak, static_cast<double>(std::fabs(x)));
    energy += static_cast<double>(x) * x;
  }
  double rms = frames > 0 ? std::sqrt(energy / static_cast<double>(pcm.size())) : 0;
  std::string name = std::filesystem::path(file.path).filename().string();
  std::printf("%-28s %8.3f s  peak %6.1f dBFS  rms %6.1f dBFS", name.c_str(),
              static_cast<double>(frames) / gen::kSampleRate, gen::Db(peak), gen::Db(rms));
  if (file.loopStart >= 0 && frames > 2 && static_cast<size_t>(file.loopStart) < frames) {
    size_t l = static_cast<size_t>(file.loopStart);
    double seam = 0;
    for (int c = 0; c < 2; ++c) {
      seam = std::max(seam, std::fabs(static_cast<double>(pcm[2 * l + c]) - pcm[2 * (frames - 1) + c]));
    }
    std::vector<double> steps;
    steps.reserve(frames);
    for (size_t i = 1; i < frames; ++i) {
      steps.push_back(std::max(std::fabs(static_cast<double>(pcm[2 * i]) - pcm[2 * i - 2]),
                               std::fabs(static_cast<double>(pcm[2 * i + 1]) - pcm[2 * i - 1])));
    }
    std::sort(steps.begin(), steps.end());
    double median = steps[steps.size() / 2];
    double p99 = steps[steps.size() * 99 / 100];
    std::printf("  loop %lld (%.3f s): seam step %.4f, steps median %.4f p99 %.4f max %.4f", file.loopStart,
                static_cast<double>(file.loopStart) / gen::kSampleRate, seam, median, p99, steps.back());
  }
  std::printf("\n");
}

// --notes: every song's form, tempo and lead rhythm, and its clashes, without rendering.
bool PrintNotes(const std::vector<gen::Song>& songs) {
  bool clean = true;
  for (const gen::Song& song : songs) {
    const gen::Score score = gen::Arrange(song);
    if (!score.error.empty()) {
      std::printf("%s: %s\n", song.file, score.error.c_str());
      clean = false;
      continue;
    }
    const double bpm = gen::BeatsPerMinute(song);
    std::printf("%s: key %d %s, %.1f BPM, off-beat lead onsets %.0f%%\n ", song.file, song.key,
                song.minor ? "minor" : "major", bpm,
                100 * gen::OffBeatShare(score, 0, static_cast<long long>(score.totalBars) * gen::kStepsPerBar));
    for (size_t i = 0; i < song.sections.size(); ++i) {
      const long long first = score.sectionStarts[i];
      const long long last = first + static_cast<long long>(song.sections[i].bars) * gen::kStepsPerBar;
      if (first == static_cast<long long>(song.barsBeforeLoop) * gen::kStepsPerBar) std::printf(" ||");
      std::printf(" %d", song.sections[i].bars);
      if (!song.sections[i].melody.empty()) std::printf("(%.0f%%)", 100 * gen::OffBeatShare(score, first, last));
    }
    std::printf("\n");
    for (const std::string& clash : gen::Clashes(song, score)) {
      std::printf("  %s\n", clash.c_str());
      clean = false;
    }
  }
  return clean;
}

}  // namespace

int main(int argc, char** argv) {
  std::string gameFolder;
  std::string soundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
  bool report = false;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--report") == 0) {
      report = true;
    } else if (std::strcmp(argv[i], "--notes") == 0) {
      return PrintNotes(gen::AllSongs()) ? 0 : 1;
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      only = argv[++i];
    } else if (std::strcmp(argv[i], "--soundfont") == 0 && i + 1 < argc) {
      soundfont = argv[++i];
    } else if (gameFolder.empty()) {
      gameFolder = argv[i];
    } else {
      std::fprintf(stderr, "usage: gen_sounds <game folder> [--soundfont FILE] [--report] [--only STEM]\n");
      return 2;
    }
  }
  if (gameFolder.empty()) {
    std::fprintf(stderr, "usage: gen_sounds <game folder> [--soundfont FILE] [--report] [--only STEM]\n");
    return 2;
  }
  // The soundfont's loader chatters about harmless details; real failures are reported here.
  for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
  auto start = std::chrono::steady_clock::now();
  const std::string musicFolder = gameFolder + "/sound/BGM_ogg";
  const std::string effectFolder = gameFolder + "/sound/SE";
  std::error_code error;
  std::filesystem::create_directories(musicFolder, error);
  std::filesystem::create_directories(effectFolder, error);
  if (!std::filesystem::is_directory(musicFolder) || !std::filesystem::is_directory(effectFolder)) {
    std::fprintf(stderr, "gen_sounds: cannot create the folders below %s\n", gameFolder.c_str());
    return 1;
  }

  // Jobs: the effects, then the songs; two workers share them.
  std::vector<gen::Song> songs = gen::AllSongs();
  if (!only.empty()) {
    std::erase_if(songs, [&](const gen::Song& song) { return only != song.file; });
    if (songs.empty()) {
      std::fprintf(stderr, "gen_sounds: no track %s\n", only.c_str());
      return 2;
    }
  }
  std::atomic<int> next{only.empty() ? 0 : 1};
  const int jobs = static_cast<int>(songs.size()) + 1;
  // A job that cannot go on throws: it is reported like any other fault, the workers run
  // the remaining jobs and are joined, and the exit status tells the build.
  auto worker = [&]() {
    for (int job = next++; job < jobs; job = next++) {
      try {
        if (job == 0) {
          MakeEffects(effectFolder);
        } else {
          const gen::Song& song = songs[static_cast<size_t>(job - 1)];
          MakeSong(song, kSerialBase + job, musicFolder, soundfont.c_str());
        }
      } catch (const std::exception& fault) {
        Complain(fault.what());
      }
    }
  };
  unsigned cores = std::max(1u, std::min(2u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < cores; ++t) threads.emplace_back(worker);
  worker();
  for (std::thread& thread : threads) thread.join();

  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("gen_sounds: %zu files in %.1f s\n", written.size(), seconds);
  if (report) {
    std::sort(written.begin(), written.end(),
              [](const Written& a, const Written& b) { return a.path < b.path; });
    for (const Written& file : written) Report(file);
  }
  return failed ? 1 : 0;
}
