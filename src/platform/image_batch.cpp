// Pictures decoded on worker threads while the start-up goes on: between BeginImageBatch and
// EndImageBatch a picture's load reads only its header and queues the decode; the decoded
// pictures are attached to their sheets on the calling thread (the renderer is not
// thread-safe) as decodes finish, whenever the loading thread comes back into the platform
// layer.
#include <SDL.h>
#include <malloc.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform_internal.h"

namespace {

struct Job {
  std::string path;
  int sheet = -1;
  SDL_Surface* surface = nullptr;  // nullptr: the picture could not be decoded
};

struct Batch {
  bool open = false;
  std::vector<std::thread> workers;
  std::mutex lock;
  std::condition_variable changed;
  std::deque<Job> jobs;     // grows at the back only, so workers' references stay valid
  size_t nextToDecode = 0;  // under lock
  std::vector<size_t> decoded;  // under lock: jobs whose surface is ready
  size_t attached = 0;          // jobs handed to their sheets (loading thread only)
  bool closing = false;         // under lock: no more jobs will come
};
Batch batch;

void Work() {
  std::unique_lock<std::mutex> hold(batch.lock);
  for (;;) {
    batch.changed.wait(hold, [] { return batch.nextToDecode < batch.jobs.size() || batch.closing; });
    if (batch.nextToDecode == batch.jobs.size()) return;  // closing and nothing left
    const size_t index = batch.nextToDecode++;
    Job& job = batch.jobs[index];
    hold.unlock();
    SDL_Surface* surface = plat::DecodeSurface(job.path);
    hold.lock();
    job.surface = surface;
    batch.decoded.push_back(index);
    batch.changed.notify_all();
  }
}

// Gives every decoded picture to its sheet; with `wait`, until all queued ones are done.
void Attach(bool wait) {
  std::vector<size_t> ready;
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(batch.lock);
      if (wait) {
        batch.changed.wait(hold, [] { return !batch.decoded.empty() ||
                                             batch.attached == batch.jobs.size(); });
      }
      ready.swap(batch.decoded);
    }
    for (size_t i : ready) {
      Job& job = batch.jobs[i];
      plat::AttachDecoded(job.sheet, job.path, job.surface);
      job.surface = nullptr;
      ++batch.attached;
    }
    ready.clear();
    if (!wait || batch.attached == batch.jobs.size()) return;
  }
}

}  // namespace

namespace plat {

bool ImageBatchOpen() { return batch.open; }

void QueueDecode(int sheet, const std::string& path) {
  {
    std::lock_guard<std::mutex> hold(batch.lock);
    batch.jobs.push_back(Job{path, sheet, nullptr});
  }
  batch.changed.notify_one();
}

void ServiceImageBatch() {
  if (batch.open) Attach(false);
}

}  // namespace plat

void BeginImageBatch() {
  if (batch.open || !plat::Drawing()) return;
  batch.open = true;
  batch.closing = false;
  batch.nextToDecode = 0;
  batch.attached = 0;
  batch.jobs.clear();
  batch.decoded.clear();
  const unsigned cores = std::thread::hardware_concurrency();
  const unsigned count = cores == 0 ? 1 : cores > 8 ? 8 : cores;
  for (unsigned i = 0; i < count; ++i) batch.workers.emplace_back(Work);
}

void EndImageBatch() {
  if (!batch.open) return;
  {
    std::lock_guard<std::mutex> hold(batch.lock);
    batch.closing = true;
  }
  batch.changed.notify_all();
  Attach(true);
  for (std::thread& t : batch.workers) t.join();
  batch.workers.clear();
  batch.jobs.clear();
  batch.open = false;
  // The decoded copies are gone; give their memory (in the workers' own heaps) back.
  malloc_trim(0);
}
