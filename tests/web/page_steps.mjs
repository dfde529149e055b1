// Steps that several tests take in the page.

// What the page listed for the file, once its summary shows.
export async function CheckFileInPage(page, file, how = "chosen") {
  await page.click("#tab-file");
  if (how === "chosen") {
    await page.setInputFiles("#file-input", file);
  } else {
    // A drop carries the same File object as the chooser gives: one read from disk, not copied.
    await page.setInputFiles("#file-input", file);
    await page.evaluate(() => {
      const input = document.getElementById("file-input");
      const data = new DataTransfer();
      data.items.add(input.files[0]);
      document.getElementById("drop").dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true }));
    });
  }
  await page.waitForFunction(() => document.getElementById("file-progress-line").hidden &&
                                   document.getElementById("file-summary").textContent !== "",
                             null, { timeout: 600_000, polling: 100 });
  return page.evaluate(() => ({
    summary: document.getElementById("file-summary").textContent,
    error: document.getElementById("file-error").textContent,
    packets: [...document.querySelectorAll("#file-packets > li")].map((item) => ({
      status: item.className,
      where: item.querySelector(".where").textContent,
      reason: item.querySelector(".reason")?.textContent ?? "",
    })),
  }));
}

