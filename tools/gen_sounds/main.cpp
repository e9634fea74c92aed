// gen_sounds: renders the game's music and sound effects into a game folder.
//   gen_sounds <game folder> [--soundfont FILE] [--report]
// Writes <game folder>/sound/BGM_ogg/*.ogg and <game folder>/sound/SE/*.ogg and nothing
// else. --report decodes what was written and prints levels and loop seams.
#include <fluidsynth.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "effects.h"
#include "music.h"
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

void MakeSong(const gen::Song& song, int serial, const std::string& folder, const char* soundfont) {
  gen::RenderedSong rendered = gen::RenderSong(song, soundfont);
  if (rendered.pcm.empty()) {
    Complain(std::string("cannot render ") + song.file + " (soundfont " + soundfont + ")");
    return;
  }
  long long loopTag = song.loopStartMs >= 0 ? rendered.loopStart : -1;
  std::vector<unsigned char> bytes = gen::EncodeOgg(rendered.pcm, kMusicQuality, serial, loopTag);
  std::string path = folder + "/" + song.file + ".ogg";
  if (bytes.empty() || !gen::WriteAtomic(path, bytes)) {
    Complain("cannot write " + path);
    return;
  }
  Record(path, rendered.loopStart);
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

double Db(double x) { return x > 0 ? 20.0 * std::log10(x) : -200.0; }

// Decodes a written file and prints its length, levels and (music) the loop seam: the
// step from the last sample to the loop start against the file's own sample steps.
void Report(const Written& file) {
  OggVorbis_File vf;
  if (ov_fopen(file.path.c_str(), &vf) != 0) {
    std::printf("%-40s cannot decode\n", file.path.c_str());
    return;
  }
  std::vector<float> pcm;
  for (;;) {
    float** data = nullptr;
    int bitstream = 0;
    long n = ov_read_float(&vf, &data, 4096, &bitstream);
    if (n <= 0) break;
    for (long i = 0; i < n; ++i) {
      pcm.push_back(data[0][i]);
      pcm.push_back(data[1][i]);
    }
  }
  ov_clear(&vf);
  size_t frames = pcm.size() / 2;
  double peak = 0, energy = 0;
  for (float x : pcm) {
    peak = std::max(peak, static_cast<double>(std::fabs(x)));
    energy += static_cast<double>(x) * x;
  }
  double rms = frames > 0 ? std::sqrt(energy / static_cast<double>(pcm.size())) : 0;
  std::string name = std::filesystem::path(file.path).filename().string();
  std::printf("%-28s %8.3f s  peak %6.1f dBFS  rms %6.1f dBFS", name.c_str(),
              static_cast<double>(frames) / 44100.0, Db(peak), Db(rms));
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
                static_cast<double>(file.loopStart) / 44100.0, seam, median, p99, steps.back());
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string gameFolder;
  std::string soundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
  bool report = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--report") == 0) {
      report = true;
    } else if (std::strcmp(argv[i], "--soundfont") == 0 && i + 1 < argc) {
      soundfont = argv[++i];
    } else if (gameFolder.empty()) {
      gameFolder = argv[i];
    } else {
      std::fprintf(stderr, "usage: gen_sounds <game folder> [--soundfont FILE] [--report]\n");
      return 2;
    }
  }
  if (gameFolder.empty()) {
    std::fprintf(stderr, "usage: gen_sounds <game folder> [--soundfont FILE] [--report]\n");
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
  std::atomic<int> next{0};
  const int jobs = static_cast<int>(songs.size()) + 1;
  auto worker = [&]() {
    for (int job = next++; job < jobs; job = next++) {
      if (job == 0) {
        MakeEffects(effectFolder);
      } else {
        const gen::Song& song = songs[static_cast<size_t>(job - 1)];
        MakeSong(song, kSerialBase + job, musicFolder, soundfont.c_str());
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
