/*
 * Hands a view's requests to the current NetworkScene, which does the work and knows who owns
 * what. A process may have no scene, so each call here looks it up afresh and has its own answer
 * for that case: creating gives null, sends and notices are dropped, and ownership falls back to
 * the view itself.
 */
#include "platform/network_view.h"

#include "services/rooms/network_scene.h"

namespace tavix {

using services::NetworkScene;

NetworkView::NetworkView(std::string_view sceneViewName) : number_(NetworkScene::SceneViewId(sceneViewName)) {
  NetworkScene::Register(*this);
}

Ref<Node> NetworkView::Create(std::string path, Vec3 position, Quat rotation, NetValues data) {
  NetworkScene* scene = NetworkScene::Current();
  return scene ? scene->Create(std::move(path), position, rotation, std::move(data), false) : nullptr;
}

Ref<Node> NetworkView::CreateForRoom(std::string path, Vec3 position, Quat rotation, NetValues data) {
  NetworkScene* scene = NetworkScene::Current();
  return scene ? scene->Create(std::move(path), position, rotation, std::move(data), true) : nullptr;
}

// Without a scene there is nobody to share the view with, so it counts as the local player's.
bool NetworkView::IsMine() const {
  const NetworkScene* scene = NetworkScene::Current();
  return !scene || scene->IsMine(*this);
}

// The reference may point at creator_, so it must not outlive this view.
const RoomPlayer& NetworkView::OwningPlayer() const {
  const NetworkScene* scene = NetworkScene::Current();
  return scene ? scene->OwningPlayer(*this) : creator_;
}

void NetworkView::Observe(Networked& component) { observed_.emplace_back(component); }

void NetworkView::DropBufferedCalls(std::string name) {
  if (NetworkScene* scene = NetworkScene::Current()) scene->DropBufferedCalls(*this, std::move(name));
}

void NetworkView::OnDestroy() {
  if (NetworkScene* scene = NetworkScene::Current()) scene->Destroyed(*this);
}

void NetworkView::Send(std::string name, To to, int onlyPlayer, NetValues arguments) {
  if (NetworkScene* scene = NetworkScene::Current()) {
    scene->Send(*this, std::move(name), to, onlyPlayer, std::move(arguments));
  }
}

}  // namespace tavix
