/*
 * Generates the entry point that runs the editor without a DemoSession.
 */
#include "app/CorvaneApplication.h"

START_JUCE_APPLICATION (CorvaneApplication)
