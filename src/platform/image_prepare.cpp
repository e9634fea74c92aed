// Pictures that only one scene draws are decoded when that scene starts, on a thread of
// their own, in the order the scene asked for them; a draw that comes before its picture is
// done waits for that one picture. The decoded pictures are attached to their sheets on the
// drawing thread (the renderer is not thread-safe).
#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform_internal.h"

namespace {

struct Job {
  int sheet = -1;
  std::string path;
  SDL_Surface* surface = nullptr;
  bool done = false;  // under lock
  bool attached = false;
};

struct Prepare {
  std::thread worker;
  std::mutex lock;
  std::condition_variable changed;
  std::vector<Job> jobs;  // fixed while the worker runs
  bool stop = false;      // under lock
};
Prepare prep;

void Work() {
  for (Job& job : prep.jobs) {
    {
      std::lock_guard<std::mutex> hold(prep.lock);
      if (prep.stop) return;
    }
    SDL_Surface* surface = plat::DecodeSurface(job.path);
    std::lock_guard<std::mutex> hold(prep.lock);
    job.surface = surface;
    job.done = true;
    prep.changed.notify_all();
  }
}

// Hands every finished picture to its sheet.
void AttachFinished() {
  for (Job& job : prep.jobs) {
    if (job.attached) continue;
    SDL_Surface* surface = nullptr;
    {
      std::lock_guard<std::mutex> hold(prep.lock);
      if (!job.done) continue;
      surface = job.surface;
      job.surface = nullptr;
    }
    job.attached = true;
    plat::AttachDecoded(job.sheet, job.path, surface);
  }
}

}  // namespace

namespace plat {

void StartPreparing(std::vector<std::pair<int, std::string>> sheets) {
  StopPreparing();
  if (sheets.empty()) return;
  prep.jobs.clear();
  for (auto& [sheet, path] : sheets) prep.jobs.push_back(Job{sheet, std::move(path)});
  prep.stop = false;
  prep.worker = std::thread(Work);
}

void WaitPrepared(int sheet) {
  for (Job& job : prep.jobs) {
    if (job.sheet != sheet || job.attached) continue;
    std::unique_lock<std::mutex> hold(prep.lock);
    prep.changed.wait(hold, [&job] { return job.done; });
    break;
  }
  AttachFinished();
}

void StopPreparing() {
  if (prep.worker.joinable()) {
    {
      std::lock_guard<std::mutex> hold(prep.lock);
      prep.stop = true;
    }
    prep.worker.join();
  }
  // Decoded but never drawn: attach them, so their sheets are no longer pending; the caller
  // releases them if it wants them gone. Undecoded ones go back to decoding on first draw.
  AttachFinished();
  for (Job& job : prep.jobs) {
    if (!job.attached) CancelPending(job.sheet, job.path);
  }
  prep.jobs.clear();
}

}  // namespace plat
