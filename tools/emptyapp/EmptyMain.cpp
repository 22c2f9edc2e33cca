/*
 * Starts the empty reference application through JUCE's standard entry point.
 */
#include "EmptyApplication.h"

START_JUCE_APPLICATION (EmptyApplication)
