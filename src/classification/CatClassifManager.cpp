/*
 * Keeps the classifications in order of creation, so a title search from the front meets the
 * oldest first.
 */
#include "classification/CatClassifManager.h"

#include <algorithm>

CatClassifState* CatClassifManager::CreateNewClassifState(const CatClassifDef& def) {
  // The returned pointer survives growth of the list, which moves only the owning handles and not
  // the states.
  return classif_states_.emplace_back(MakeOwned<CatClassifState>(def)).get();
}

CatClassifState* CatClassifManager::FindClassifState(const wxString& title) const {
  const auto found = std::ranges::find(classif_states_, title, &CatClassifState::GetTitle);
  return found == classif_states_.end() ? nullptr : found->get();
}

std::vector<wxString> CatClassifManager::GetTitles() const {
  std::vector<wxString> titles;
  for (const auto& state : classif_states_) titles.push_back(state->GetTitle());
  return titles;
}

void CatClassifManager::RemoveClassifState(const CatClassifState* state) {
  std::erase_if(classif_states_, [&](const auto& listed) { return listed.get() == state; });
}
