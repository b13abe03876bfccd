#pragma once

#include "app/gui_util/TModalRunner.h"

#include <QDialog>
#include <functional>

// Works the modal dialogs of the frame's commands in place of the user while
// it lives: each dialog is handed to the test's function, whose answer ends it.
class TestModalRunner : public TModalRunner {
public:
    explicit TestModalRunner(std::function<int(QDialog&)> work = {})
        : m_work(std::move(work)), m_previous(Install(this)) {}
    ~TestModalRunner() override { Install(m_previous); }
    TestModalRunner(const TestModalRunner&) = delete;
    TestModalRunner& operator=(const TestModalRunner&) = delete;

    int RunModal(QDialog& dialog) override {
        ++runs;
        return m_work ? m_work(dialog) : QDialog::Rejected;
    }

    int runs = 0;

private:
    std::function<int(QDialog&)> m_work;
    TModalRunner* m_previous;
};
