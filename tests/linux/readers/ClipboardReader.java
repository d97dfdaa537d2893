// The X clipboard's text as Java reads it, written out in UTF-8.

import java.awt.Toolkit;
import java.awt.datatransfer.DataFlavor;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;

public class ClipboardReader {
  public static void main(String[] args) throws Exception {
    Object text = Toolkit.getDefaultToolkit().getSystemClipboard().getData(DataFlavor.stringFlavor);
    PrintStream out = new PrintStream(System.out, false, StandardCharsets.UTF_8);
    out.print((String) text);
    out.flush();
    System.exit(out.checkError() ? 1 : 0);
  }
}
