// One tavix-server relays 50 rooms of 8 cars, each car streaming 10 samples a second, as in the open world.
// It reports the server's CPU use in cores (the target is less than one) and how many samples each car receives.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <enet/enet.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "services/rooms/room_protocol.h"
#include "support/test_server.h"

namespace tavix::bench {
namespace {

using namespace services;
using Clock = std::chrono::steady_clock;

constexpr int RoomCount = 50, CarsPerRoom = 8;
constexpr double SamplesPerSecond = 10;

Clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

/// The programs that this process started.
std::vector<pid_t> Children() {
  std::vector<pid_t> children;
  DIR* tasks = opendir("/proc/self/task");
  // The kernel lists children under the thread that started them, so every thread's list is read.
  // The "." and ".." entries have no such list and add nothing.
  while (dirent* task = tasks ? readdir(tasks) : nullptr) {
    std::ifstream list(std::string("/proc/self/task/") + task->d_name + "/children");
    for (pid_t child; list >> child;) children.push_back(child);
  }
  if (tasks) closedir(tasks);
  return children;
}

/// User and system time of a process, in seconds.
double CpuSeconds(pid_t process) {
  std::ifstream file("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  std::getline(file, line);
  // The program's name stands in brackets and may itself hold spaces or brackets, so fields are
  // split only after the last ")". The first one read is then field 3 of the line.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int index = 3; fields >> field && index <= 15; ++index) {
    // Fields 14 and 15 are user and system time in clock ticks: at 100 ticks a second, 180 and 70
    // make 2.5 seconds.
    if (index >= 14) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// What one car of the open world streams: inputs, gearbox, pose, drone and walker.
rooms::State CarSample(std::int64_t view, std::uint32_t serial) {
  // The 32 values are the same in every sample; only the view and the serial differ.
  rooms::State state{view, serial};
  for (int i = 0; i < 7; ++i) state.values.items.emplace_back(0.5f);
  state.values.items.insert(state.values.items.end(),
                            {NetValue(3), NetValue(1), NetValue(false), NetValue(1.f), NetValue(true),
                             NetValue(Vec3(1, 2, 3)), NetValue(Quat()), NetValue(Vec3(4, 5, 6))});
  for (int i = 0; i < 4; ++i) state.values.items.emplace_back(false);
  state.values.items.insert(state.values.items.end(), {NetValue(Vec3()), NetValue(Quat()), NetValue(Vec2()),
                                                       NetValue(Vec2()), NetValue(false), NetValue(true)});
  state.values.items.insert(state.values.items.end(),
                            {NetValue(Vec2()), NetValue(false), NetValue(false), NetValue(Vec3()), NetValue(Quat()),
                             NetValue(Vec3()), NetValue(1)});
  return state;
}

/// Every car's connection, on one ENet host of this process.
class Crowd {
 public:
  // Only starts the connections. They complete while Service runs, so Seat must come before Drive.
  explicit Crowd(int port) {
    enet_initialize();
    host_ = enet_host_create(nullptr, RoomCount * CarsPerRoom, 2, 0, 0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = static_cast<enet_uint16>(port);
    for (int i = 0; i < RoomCount * CarsPerRoom; ++i) {
      ENetPeer* peer = enet_host_connect(host_, &address, 2, static_cast<enet_uint32>(transport::Service::Rooms));
      // The peer carries the car's index, not its address, because cars_ moves its elements as it
      // grows.
      peer->data = reinterpret_cast<void*>(static_cast<std::intptr_t>(i));
      cars_.push_back({peer});
    }
  }
  ~Crowd() {
    // Does not wait for the server to acknowledge each disconnection.
    for (Car& car : cars_) enet_peer_disconnect_now(car.peer, 0);
    enet_host_flush(host_);
    enet_host_destroy(host_);
  }

  /// Connects every car and seats each in its room, with its car created.
  bool Seat() {
    // Each step waits for the server's answers before the next, since a room must exist before
    // others can join it by name. Any step that takes over 30 seconds fails the whole seating.
    if (!ServeUntil([&] { return Count([](const Car& car) { return car.welcomed; }) == cars_.size(); })) return false;
    for (int room = 0; room < RoomCount; ++room) {
      // The first car of each eight creates the room: cars 0, 8, 16 and so on.
      Send(cars_[room * CarsPerRoom], rooms::CreateRoom{fmt::format("Bench {}", room), {}, {"Driver 0"}});
    }
    // Nobody has asked to join yet, so the cars with a number are the rooms' creators, one for
    // each room.
    if (!ServeUntil([&] { return Count([](const Car& car) { return car.number != 0; }) == RoomCount; })) return false;
    for (std::size_t i = 0; i < cars_.size(); ++i) {
      if (i % CarsPerRoom) {
        // Car 13, for example, joins "Bench 1" as "Driver 13".
        Send(cars_[i], rooms::JoinRoom{fmt::format("Bench {}", i / CarsPerRoom), "", {fmt::format("Driver {}", i)}});
      }
    }
    if (!ServeUntil([&] { return Count([](const Car& car) { return car.number != 0; }) == cars_.size(); })) {
      return false;
    }
    for (Car& car : cars_) {
      // Player numbers start above zero here, as zero marks a car without a seat. Multiplying by
      // the views per player gives each number a range of view ids of its own.
      car.view = std::int64_t{car.number} * rooms::ViewsPerPlayer + 1;
      // Only queued here; it leaves with the next Service, which Drive calls.
      Send(car, rooms::Create{car.view, "Cars/Car", {}, {}, {}, false});
    }
    return true;
  }

  /// Streams every car's samples for that long, each car at its own moment of the tenth of a second.
  void Drive(double seconds) {
    const Clock::time_point start = Clock::now(), end = start + Seconds(seconds);
    for (std::size_t i = 0; i < cars_.size(); ++i) {
      // Spreads the first samples evenly over one period, so that the server sees a steady flow
      // and not 400 at once. Car 100 of 400 starts 100 / 400 / 10 = 0.025 seconds in.
      cars_[i].due = start + Seconds(static_cast<double>(i) / static_cast<double>(cars_.size()) / SamplesPerSecond);
    }
    while (Clock::now() < end) {
      const Clock::time_point now = Clock::now();
      for (Car& car : cars_) {
        if (now < car.due) continue;
        Send(car, CarSample(car.view, ++car.serial));
        // Counts from the last due time and not from now, so that a late pass does not lower the
        // rate. A car that is several samples behind sends one on each pass until it has caught
        // up.
        car.due += Seconds(1 / SamplesPerSecond);
      }
      // Waits a millisecond at most, which bounds how late a due sample can be noticed.
      Service(1);
    }
  }

  std::size_t Received() const { return received_; }

 private:
  struct Car {
    ENetPeer* peer;
    bool welcomed = false;
    int number = 0;
    std::int64_t view = 0;
    std::uint32_t serial = 0;
    Clock::time_point due;
  };

  template <class Predicate>
  std::size_t Count(Predicate predicate) const {
    return static_cast<std::size_t>(std::ranges::count_if(cars_, predicate));
  }

  // Queues one packet: the message's type in the first byte, then its encoded body. The lane
  // serves as the ENet channel and also decides whether the packet is resent when lost.
  void Send(Car& car, const rooms::ClientMessage& message) {
    const transport::Message encoded = rooms::Encode(message);
    const transport::Lane lane = rooms::LaneOf(message);
    ENetPacket* packet = enet_packet_create(nullptr, encoded.body.size() + 1,
                                            lane == transport::Lane::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    packet->data[0] = encoded.type;
    std::copy(encoded.body.begin(), encoded.body.end(), packet->data + 1);
    enet_peer_send(car.peer, static_cast<enet_uint8>(lane), packet);
  }

  // Checks the condition before each round of network work and gives up after 30 seconds.
  template <class Done>
  bool ServeUntil(Done done) {
    for (const Clock::time_point end = Clock::now() + std::chrono::seconds(30); Clock::now() < end;) {
      if (done()) return true;
      Service(5);
    }
    return false;
  }

  void Service(enet_uint32 milliseconds) {
    ENetEvent event;
    // Only the first call waits for the network; the later ones take events that have already
    // arrived, so one call empties the queue.
    for (int served = enet_host_service(host_, &event, milliseconds); served > 0;
         served = enet_host_check_events(host_, &event)) {
      Car& car = cars_[reinterpret_cast<std::intptr_t>(event.peer->data)];
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        // The greeting can go out only once the connection stands. The server's Welcome in reply
        // is what Seat waits for first.
        Send(car, rooms::Hello{"bench", 0});
      } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        const transport::Message message{event.packet->data[0],
                                         {event.packet->data + 1, event.packet->data + event.packet->dataLength}};
        enet_packet_destroy(event.packet);
        // Samples are by far the most frequent message, so they are recognised by the type byte
        // and counted without being decoded. That keeps this process's own load low. Encoding an
        // empty sample yields the type to compare with.
        if (message.type == rooms::Encode(rooms::ServerMessage(rooms::Sample{})).type) {
          ++received_;
          continue;
        }
        const std::optional<rooms::ServerMessage> decoded = rooms::DecodeServerMessage(message);
        if (!decoded) continue;
        if (std::holds_alternative<rooms::Welcome>(*decoded)) car.welcomed = true;
        if (const auto* joined = std::get_if<rooms::Joined>(&*decoded)) car.number = joined->number;
      }
    }
    // Sends what the events and the caller queued now, rather than at the next call.
    enet_host_flush(host_);
  }

  ENetHost* host_;
  std::vector<Car> cars_;
  std::size_t received_ = 0;
};

void RelayRooms(benchmark::State& state) {
  TestServer server;
  const std::vector<pid_t> children = Children();
  // The server must be this process's only child, or its CPU time could not be told from
  // another's.
  if (children.size() != 1) return state.SkipWithError("Cannot tell the server's process");
  Crowd crowd(server.Port());
  if (!crowd.Seat()) return state.SkipWithError("The cars did not all get into their rooms");
  crowd.Drive(1);  // settle

  double cpu = 0, wall = 0;
  // Taken after the settling second, so that its samples are not counted.
  const std::size_t receivedBefore = crowd.Received();
  for (auto _ : state) {
    const double cpuBefore = CpuSeconds(children.front());
    const Clock::time_point start = Clock::now();
    crowd.Drive(1);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    cpu += CpuSeconds(children.front()) - cpuBefore;
    wall += elapsed;
    state.SetIterationTime(elapsed);
  }
  // CPU seconds per second of wall time: 3 over 5 seconds are 0.6 cores. Both are summed over all
  // iterations, because the kernel's ticks are coarse against a single one.
  state.counters["server_cores"] = cpu / wall;
  // If each sample reaches the seven other cars of its room as one message, this comes to 7 * 10 =
  // 70.
  state.counters["samples_per_car_s"] =
      static_cast<double>(crowd.Received() - receivedBefore) / wall / (RoomCount * CarsPerRoom);
}

// Manual time, since the iteration reports the length of its own drive.
BENCHMARK(RelayRooms)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavix::bench
