#pragma once

#include "runtime/clock.h"
#include <QWidget>
#include <QString>
