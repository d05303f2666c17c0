#pragma once
// Gives every UI image and label of a subtree its alpha adapter, so the whole subtree can fade.
namespace tuft {

class GameObject;

void AddAlphaAdapters(GameObject& root);

}  // namespace tuft
