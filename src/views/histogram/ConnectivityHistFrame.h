#pragma once

#include "views/framework/TemplateFrame.h"
#include "weights/PlexaWeight.h"

/// The window of a connectivity histogram.
class ConnectivityHistFrame : public TemplateFrame {
 public:
  ConnectivityHistFrame(Project& project, const GalWeight& weights);
};
