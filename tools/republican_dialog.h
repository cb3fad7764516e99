#pragma once
// The Republican calendar converter dialog, over the calendar of republican_calendar.h.

// The converter dialog. The user picks a year, a month and a day in three list windows, each
// opened to the right of the last, and reads the Gregorian date in a fourth window,
// "Date Convertie". All four stay open on return, "Date Convertie" being the current window;
// closing them is the caller's business.
// - With a mouse, choices are made by pressing the left button on an item; keys do nothing.
//   Before each choice the pointer is moved to row 1, column 1 and waiting keys are dropped.
// - Without a mouse driver, the same lists are worked with the keyboard: the arrow keys (and
//   Home, End) move a highlight bar, Enter chooses, and Escape leaves: the windows already opened
//   are closed and the screen is as before the call.
// - With fewer than four free windows it shows nothing and returns at once.
void ConvertRepublicanDate();
